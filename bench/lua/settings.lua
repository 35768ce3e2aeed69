-- settings: the launcher's settings logic (ConfigSet, ConfigDisplay) with
-- stand-ins for the dialog's natives; pair of gs/settings.gs, whose
-- tables count from 0 (the option numbers below are those of the script).
local OPTION_WINDOWED, OPTION_SCALE, OPTION_FILTER, OPTION_SCREEN = 0, 1, 2, 3
local IITEXT = 1

local g_iibut = 10
local g_screencnt = 6
local g_screenlst = {320, 200, 640, 400, 640, 480, 800, 600, 1024, 768, 1280, 1024}
local g_optioncnt = 4
local g_optionsize = {2, 4, 2, g_screencnt}
local g_option = {0, 0, 0, 0}
local g_selected, g_check, g_repaints = 0, 0, 0

local function ItemSelect(item)
    g_selected = item
end

local function ItemSet(what, text)
    local n = #text
    g_check = (g_check * 7 + g_selected * 131 + what + n * 31 + string.byte(text, n)) % 1000003
end

local function DlgRepaint()
    g_repaints = g_repaints + 1
end

local function ConfigDisplay()
    local screen = g_option[OPTION_SCREEN + 1]
    ItemSelect(g_iibut + OPTION_WINDOWED)
    ItemSet(IITEXT, g_option[OPTION_WINDOWED + 1] ~= 0 and "windowed" or "full screen")
    ItemSelect(g_iibut + OPTION_SCALE)
    ItemSet(IITEXT, "scale x" .. tostring(g_option[OPTION_SCALE + 1] + 1))
    ItemSelect(g_iibut + OPTION_FILTER)
    ItemSet(IITEXT, "filter " .. (g_option[OPTION_FILTER + 1] ~= 0 and "on" or "off"))
    ItemSelect(g_iibut + OPTION_SCREEN)
    ItemSet(IITEXT, "screen " .. tostring(g_screenlst[2 * screen + 1]) .. "x" ..
            tostring(g_screenlst[2 * screen + 2]))
    DlgRepaint()
end

local function ConfigSet(opt)
    g_option[opt + 1] = g_option[opt + 1] + 1
    if g_option[opt + 1] >= g_optionsize[opt + 1] then
        g_option[opt + 1] = 0
    end
    local screen = g_option[OPTION_SCREEN + 1]
    local w = g_screenlst[2 * screen + 1]
    local h = g_screenlst[2 * screen + 2]
    local scale = g_option[OPTION_SCALE + 1] + 1
    if 320 * scale > w or 200 * scale > h then
        g_option[OPTION_SCALE + 1] = 0
    end
    ConfigDisplay()
end

for i = 0, 30000 - 1 do
    ConfigSet((i * 5) % 7 % g_optioncnt)
end
print(g_check .. " " .. g_repaints .. " [" .. table.concat(g_option, ",") .. "]")
