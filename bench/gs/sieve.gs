// sieve: the primes below 65000 by the sieve of Eratosthenes over a table
// of flags, sieved anew each round; counts them and sums them.
// Pair: lua/sieve.lua.
#def SIEVE_N 65000
#def SIEVE_ROUNDS 20

func main()
{
    count = 0;
    sum = 0;
    for (r = 0; r < SIEVE_ROUNDS; r++) {
        flags = tab(SIEVE_N);
        for (i = 2; i < SIEVE_N; i++)
            flags[i] = 1;
        for (i = 2; i * i < SIEVE_N; i++) {
            if (flags[i]) {
                for (k = i * i; k < SIEVE_N; k += i)
                    flags[k] = 0;
            }
        }
        for (i = 2; i < SIEVE_N; i++) {
            if (flags[i]) {
                count++;
                sum = (sum + i) % 1000003;
            }
        }
    }
    println(count, " ", sum);
}
