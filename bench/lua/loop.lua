-- loop: one integer loop of arithmetic on locals; pair of gs/loop.gs.
local s = 0
for i = 0, 1200000 - 1 do
    s = (s + i * 7) % 1000003
end
print(s)
