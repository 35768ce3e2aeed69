-- compile: loads (compiles without running) a chunk of about 10 KB many
-- times; pair of bench/gscompile.cpp, whose command string has the same
-- lines in gs. Runs the chunk once at the end for the checksum.
local count = tonumber(arg[1])
local lines = 285   -- as bench/gscompile.cpp

local function line(i)
    local k = i * 37 % 1000
    if i % 7 == 3 then
        return string.format('y = "s" .. tostring(x %% 100); if y == "s%d" then x = x + %d end\n', k % 100, k)
    elseif i % 5 == 1 then
        return string.format("if x > 500000 then x = x - %d else x = x + %d end\n", k, k + 1)
    end
    return string.format("x = (x * 3 + %d) %% 1000003\n", k)
end

local parts = {"local x = 1\nlocal y = \"\"\n"}
for i = 0, lines - 1 do
    parts[#parts + 1] = line(i)
end
parts[#parts + 1] = "sum = x\n"
local text = table.concat(parts)

local chunk
for _ = 1, count do
    chunk = assert(load(text, "compile"))
end
chunk()
print(count .. " " .. lines .. " " .. sum)
