#!/usr/bin/env bash
# Checks the programs' application manifest:
#   check_manifest.sh MANIFEST
# It must be well-formed XML and declare, each in its own namespace: the
# user's rights (asInvoker, no UI access), the version 6 common controls for
# any processor and language, every Windows from Vista to 10 as supported,
# and awareness of each monitor's display scale (per monitor, version 2
# where the system has it), so that the system never stretches the pages. Each check prints what it found when it fails.
set -u
manifest=$1
command -v xmllint >/dev/null || { echo "FAIL: xmllint is missing (package libxml2-utils)"; exit 1; }
xmllint --noout "$manifest" || { echo "FAIL: $manifest is not well-formed XML"; exit 1; }

ASM1=urn:schemas-microsoft-com:asm.v1
ASM3=urn:schemas-microsoft-com:asm.v3
COMPAT=urn:schemas-microsoft-com:compatibility.v1
SMI=http://schemas.microsoft.com/SMI

# el NAME NAMESPACE: an XPath step to any element of that name and namespace.
el() { echo "//*[local-name()='$1' and namespace-uri()='$2']"; }

# Expression | expected value.
checks=(
    "string(/*[local-name()='assembly' and namespace-uri()='$ASM1']/@manifestVersion)|1.0"
    "string($(el trustInfo $ASM3)$(el requestedExecutionLevel $ASM3)/@level)|asInvoker"
    "string($(el requestedExecutionLevel $ASM3)/@uiAccess)|false"
    "count($(el dependentAssembly $ASM1)$(el assemblyIdentity $ASM1))|1"
    "string($(el dependentAssembly $ASM1)//@name)|Microsoft.Windows.Common-Controls"
    "string($(el dependentAssembly $ASM1)//@type)|win32"
    "string($(el dependentAssembly $ASM1)//@version)|6.0.0.0"
    "string($(el dependentAssembly $ASM1)//@processorArchitecture)|*"
    "string($(el dependentAssembly $ASM1)//@publicKeyToken)|6595b64144ccf1df"
    "string($(el dependentAssembly $ASM1)//@language)|*"
    "count($(el supportedOS $COMPAT))|5"
    "string($(el dpiAware $SMI/2005/WindowsSettings))|true/pm"
    "string($(el dpiAwareness $SMI/2016/WindowsSettings))|PerMonitorV2, PerMonitor"
    "count($(el windowsSettings $ASM3)/*)|2"
)
# Windows Vista, 7, 8, 8.1, 10.
for id in e2011457-1546-43c5-a5fe-008deee3d3f0 35138b9a-5d96-4fbd-8e2d-a2440225f93a \
          4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38 1f676c76-80e1-4239-95bb-83d0f6d0da78 \
          8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a; do
    checks+=("count($(el supportedOS $COMPAT)[@Id='{$id}'])|1")
done

failed=0
for check in "${checks[@]}"; do
    expr=${check%|*} expected=${check##*|}
    actual=$(xmllint --xpath "$expr" "$manifest" 2>&1)
    if [ "$actual" != "$expected" ]; then
        echo "FAIL: $expr gave '$actual', expected '$expected'"
        failed=1
    fi
done
[ $failed -eq 0 ] && echo "manifest: ${#checks[@]} declarations as expected"
exit $failed
