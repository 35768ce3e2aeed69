#!/usr/bin/env bash
# Runs debug_fault_prog with one fault kind in a scratch folder and checks the
# log it leaves: start banner, fault line, the guard chain out to WinMain, the
# memory report without the list, the force-exit banner; and the box.
# Usage: check_fault.sh EMULATOR PROGRAM KIND SCRATCHDIR   (EMULATOR may be "")
set -u
emulator=$1 prog=$2 kind=$3 dir=$4

rm -rf "$dir" && mkdir -p "$dir" && cd "$dir" || exit 1

if [ -n "$emulator" ]; then
    "$emulator" "$prog" "$kind" 1 >stdout.txt 2>stderr.txt
else
    "$prog" "$kind" 1 >stdout.txt 2>stderr.txt
fi
rc=$?

fail=0
bad() { echo "FAIL: $*"; fail=1; }

[ "$rc" -eq 0 ] || bad "exit code $rc, expected 0"
grep -q '^RETURNED' stdout.txt && bad "DebugEntryRun returned after a fault"
[ -f fault.log ] || { bad "no fault.log"; cat stdout.txt stderr.txt; exit 1; }
tr -d '\r' <fault.log >log.txt
tr -d '\r' <stdout.txt >out.txt

# The expected fault line (a code that no table names has no address) and the
# chain of the faulting thread.
chain='FaultInner < FaultMiddle < FaultOuter < WinMain < '
case $kind in
    thread-*) chain='WorkerInner < WorkerOuter < ' ;;
esac
case ${kind#thread-} in
    write) fault='EXCEPTION_ACCESS_VIOLATION at address 0xADDR (write to 0x0)' ;;
    read)  fault='EXCEPTION_ACCESS_VIOLATION at address 0xADDR (read from 0x0)' ;;
    div)   fault='EXCEPTION_INT_DIVIDE_BY_ZERO at address 0xADDR' ;;
    break) fault='EXCEPTION_BREAKPOINT at address 0xADDR' ;;
    raise) fault='EXCEPTION unknown' ;;
    overflow) fault='EXCEPTION_STACK_OVERFLOW at address 0xADDR' ;;
    *) echo "unknown kind $kind"; exit 1 ;;
esac

d42=$(printf -- '-%.0s' $(seq 42))
d70=$(printf -- '-%.0s' $(seq 70))
cat >expected.txt <<END
$d42
| KOLT DEBUG INIT  ( _RELEASE )          |
$d42
$fault
$chain
$d70
MEMORY REPORT  (0 Kb used)
$d70
1                                             MEMORY LEAKS DETECTED :(
$d70
$d42
| KOLT DEBUG FORCE EXIT                  |
$d42
END

# The instruction address differs from run to run; it must be a non-zero hex number.
case $fault in
    *0xADDR*)
        grep -Eq '^EXCEPTION_[A-Z_]+ at address 0x[0-9a-f]*[1-9a-f][0-9a-f]*( |$)' log.txt ||
            bad "no fault line with an address" ;;
esac
sed -E 's/ at address 0x[0-9a-f]+/ at address 0xADDR/' log.txt >actual.txt
if ! diff -u expected.txt actual.txt; then bad "log differs"; fi

grep -qx 'BOX: EXCEPTION' out.txt || bad "no EXCEPTION box"
box=$(sed -n '/^BOX: EXCEPTION$/,/^BOX END$/p' out.txt | sed -E 's/ at address 0x[0-9a-f]+/ at address 0xADDR/')
case $box in
    *"$fault"$'\n'"$chain"$'\n'*) ;;
    *) bad "box text lacks the fault line and the chain: $box" ;;
esac

if [ $fail -ne 0 ]; then
    echo "--- stdout"; cat stdout.txt; echo "--- stderr"; cat stderr.txt
    exit 1
fi
echo "fault $kind: ok"
