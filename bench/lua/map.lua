-- map: a map of strings to values, Lua's own table; pair of gs/map.gs.
local m = {}
for i = 0, 20000 - 1 do
    m["key" .. tostring(i)] = i
end
for i = 0, 20000 - 1, 2 do
    m["key" .. tostring(i)] = i * 3
end
local found, sum = 0, 0
for i = 0, 40000 - 1 do
    local v = m["key" .. tostring(i)]
    if v then
        found = found + 1
        sum = (sum + v) % 1000003
    end
end
print(found .. " " .. sum)
