-- sieve: the primes below 65000 by the sieve of Eratosthenes over a table
-- of flags, sieved anew each round; pair of gs/sieve.gs.
local N, ROUNDS = 65000, 20
local count, sum = 0, 0
for _ = 1, ROUNDS do
    local flags = {}
    for i = 2, N - 1 do
        flags[i] = true
    end
    local i = 2
    while i * i < N do
        if flags[i] then
            for k = i * i, N - 1, i do
                flags[k] = false
            end
        end
        i = i + 1
    end
    for i = 2, N - 1 do
        if flags[i] then
            count = count + 1
            sum = (sum + i) % 1000003
        end
    end
end
print(count .. " " .. sum)
