-- strings: building strings by concatenation and comparing them; pair of
-- gs/strings.gs.
local equal, total = 0, 0
for i = 0, 50000 - 1 do
    local a = "item" .. tostring(i % 1000)
    local b = "item" .. tostring(i % 997)
    if a == b then equal = equal + 1 end
    if a ~= "item7" then total = total + #a end
end
local line = ""
for i = 0, 50000 - 1 do
    line = line .. tostring(i % 10)
    if #line >= 200 then
        if line == "0123456789" then equal = equal + 1 end
        total = total + #line
        line = ""
    end
end
print(equal .. " " .. total % 1000003 .. " " .. line)
