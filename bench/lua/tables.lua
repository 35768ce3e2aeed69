-- tables: a table grown one element at a time, filled, then read; pair of
-- gs/tables.gs (whose tables count from 0).
local sum = 0
for r = 0, 10 - 1 do
    local t = {}
    for i = 0, 50000 - 1 do
        t[i + 1] = i * 2 + r
    end
    for _ = 0, 3 - 1 do
        for i = 0, 50000 - 1 do
            sum = (sum + t[i + 1]) % 1000003
        end
    end
end
print(sum)
