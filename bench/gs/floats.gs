// floats: particles falling in a box, bouncing off its walls and floor,
// stepped by float arithmetic (semi-implicit Euler), their energy summed
// after each step. The numbers are multiples of 1/128 below 2^16, so each
// step is exact in gs's 32-bit floats and in Lua's 64-bit ones alike and
// the two print the same checksum. Pair: lua/floats.lua.
#def FLOATS_PARTICLES 64
#def FLOATS_STEPS 8000
#def FLOATS_WIDTH 64.0
#def FLOATS_DT 0.125
#def FLOATS_GRAVITY 0.0625

func main()
{
    px = tab(FLOATS_PARTICLES);
    py = tab(FLOATS_PARTICLES);
    vx = tab(FLOATS_PARTICLES);
    vy = tab(FLOATS_PARTICLES);
    for (i = 0; i < FLOATS_PARTICLES; i++) {
        px[i] = (float)(i * 37 % 61) + 0.5;
        py[i] = (float)(i * 53 % 47) + 1.0;
        vx[i] = (float)(i * 29 % 33 - 16) / 16.0;
        vy[i] = (float)(i * 13 % 17 - 8) / 16.0;
    }
    check = 0;
    for (s = 0; s < FLOATS_STEPS; s++) {
        energy = 0.0;
        for (i = 0; i < FLOATS_PARTICLES; i++) {
            v = vy[i] - FLOATS_GRAVITY;
            y = py[i] + v * FLOATS_DT;
            if (y < 0.0) {
                y = -y;
                v = -v;
            }
            x = px[i] + vx[i] * FLOATS_DT;
            if (x < 0.0) {
                x = -x;
                vx[i] = -vx[i];
            } else if (x > FLOATS_WIDTH) {
                x = FLOATS_WIDTH + FLOATS_WIDTH - x;
                vx[i] = -vx[i];
            }
            px[i] = x;
            py[i] = y;
            vy[i] = v;
            energy += 0.5 * (vx[i] * vx[i] + v * v) + FLOATS_GRAVITY * y;
        }
        check = (check * 31 + (int)(energy * 256.0)) % 1000003;
    }
    println(check);
}
