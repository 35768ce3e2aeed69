-- sort: tables of pseudo-random numbers (a linear congruential generator)
-- sorted by a quicksort written in the script, then checked for order and
-- folded into a checksum; pair of gs/sort.gs (whose tables count from 0).
local N, ROUNDS = 30000, 3

-- Sorts t[lo .. hi]: partitions around the middle element, recurses into
-- the smaller part, loops on the larger.
local function quicksort(t, lo, hi)
    while lo < hi do
        local pivot = t[(lo + hi) // 2]
        local i, j = lo, hi
        while i <= j do
            while t[i] < pivot do i = i + 1 end
            while t[j] > pivot do j = j - 1 end
            if i <= j then
                t[i], t[j] = t[j], t[i]
                i = i + 1
                j = j - 1
            end
        end
        if j - lo < hi - i then
            quicksort(t, lo, j)
            lo = i
        else
            quicksort(t, i, hi)
            hi = j
        end
    end
end

local seed, sum, disorder = 12345, 0, 0
local t
for _ = 1, ROUNDS do
    t = {}
    for i = 1, N do
        seed = (seed * 1103515245 + 12345) & 0x7fffffff
        t[i] = seed % 1000000
    end
    quicksort(t, 1, N)
    sum = (sum * 31 + t[1]) % 1000003
    for i = 2, N do
        if t[i - 1] > t[i] then disorder = disorder + 1 end
        sum = (sum * 31 + t[i]) % 1000003
    end
end
print(disorder .. " " .. sum .. " " .. t[1] .. " " .. t[N])
