-- calls: a function of three arguments called in a loop; pair of gs/calls.gs.
local function mix(a, b, c)
    return (a * 3 + b + c) % 1000003
end

local s = 0
for i = 0, 700000 - 1 do
    s = mix(s, i, 7)
end
print(s)
