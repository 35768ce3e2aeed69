-- scan: a text of records ("k0=0;k7=91;k14=182;...") built from many small
-- pieces, then scanned byte by byte: the numbers parsed digit by digit, the
-- fields and the letters counted; pair of gs/scan.gs.
local RECORDS, ROUNDS = 2500, 24
local byte = string.byte

local fields, letters, sum = 0, 0, 0
for r = 0, ROUNDS - 1 do
    local parts = {}
    for i = 0, RECORDS - 1 do
        local k = i * 7 + r
        parts[i + 1] = "k" .. tostring(k) .. "=" .. tostring(k * 13 % 1000)
    end
    local text = table.concat(parts, ";")
    local number = 0
    for i = 1, #text do
        local c = byte(text, i)
        if c >= 48 and c <= 57 then       -- '0' .. '9'
            number = number * 10 + c - 48
        elseif c == 61 or c == 59 then    -- '=' or ';'
            fields = fields + 1
            sum = (sum + number) % 1000003
            number = 0
        else
            letters = letters + 1
        end
    end
    sum = (sum + number) % 1000003
end
print(fields .. " " .. letters .. " " .. sum)
