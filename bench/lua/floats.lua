-- floats: particles falling in a box, bouncing off its walls and floor,
-- stepped by float arithmetic, their energy summed after each step; pair of
-- gs/floats.gs (whose numbers stay exact in 32-bit floats, so both print
-- the same checksum).
local PARTICLES, STEPS = 64, 8000
local WIDTH, DT, GRAVITY = 64.0, 0.125, 0.0625

local px, py, vx, vy = {}, {}, {}, {}
for i = 0, PARTICLES - 1 do
    px[i + 1] = (i * 37 % 61) + 0.5
    py[i + 1] = (i * 53 % 47) + 1.0
    vx[i + 1] = (i * 29 % 33 - 16) / 16.0
    vy[i + 1] = (i * 13 % 17 - 8) / 16.0
end
local check = 0
for _ = 1, STEPS do
    local energy = 0.0
    for i = 1, PARTICLES do
        local v = vy[i] - GRAVITY
        local y = py[i] + v * DT
        if y < 0.0 then
            y = -y
            v = -v
        end
        local x = px[i] + vx[i] * DT
        if x < 0.0 then
            x = -x
            vx[i] = -vx[i]
        elseif x > WIDTH then
            x = WIDTH + WIDTH - x
            vx[i] = -vx[i]
        end
        px[i] = x
        py[i] = y
        vy[i] = v
        energy = energy + 0.5 * (vx[i] * vx[i] + v * v) + GRAVITY * y
    end
    check = (check * 31 + math.floor(energy * 256.0)) % 1000003
end
print(check)
