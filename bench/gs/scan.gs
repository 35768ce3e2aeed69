// scan: a text of records ("k0=0;k7=91;k14=182;...") built from many small
// pieces, then scanned byte by byte: the numbers parsed digit by digit,
// the fields and the letters counted. Pair: lua/scan.lua.
#def SCAN_RECORDS 2500
#def SCAN_ROUNDS 24

func main()
{
    fields = 0;
    letters = 0;
    sum = 0;
    for (r = 0; r < SCAN_ROUNDS; r++) {
        parts = tab(SCAN_RECORDS);
        for (i = 0; i < SCAN_RECORDS; i++) {
            k = i * 7 + r;
            parts[i] = "k" + (str)k + "=" + (str)(k * 13 % 1000);
        }
        text = strimplode(parts, ';');
        n = strlen(text);
        number = 0;
        for (i = 0; i < n; i++) {
            c = text[[i]];
            if (c >= '0' && c <= '9') {
                number = number * 10 + c - '0';
            } else if (c == '=' || c == ';') {
                fields++;
                sum = (sum + number) % 1000003;
                number = 0;
            } else {
                letters++;
            }
        }
        sum = (sum + number) % 1000003;
    }
    println(fields, " ", letters, " ", sum);
}
