#!/usr/bin/env bash
# Prints the command prefix under which ThreadSanitizer programs run on this machine: nothing, or
# "setarch <arch> -R" where the kernel's address randomisation makes ThreadSanitizer abort with
# "unexpected memory mapping".
set -euo pipefail
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf 'int main() { return 0; }\n' > "$dir/probe.cpp"
if ! "${CXX:-c++}" -fsanitize=thread -o "$dir/probe" "$dir/probe.cpp" 2>"$dir/build.log"; then
    echo "tsan-launcher: cannot build a ThreadSanitizer program:" >&2
    cat "$dir/build.log" >&2
    exit 1
fi
if "$dir/probe" >"$dir/run.log" 2>&1; then
    exit 0
fi
if grep -q "unexpected memory mapping" "$dir/run.log" && setarch "$(uname -m)" -R "$dir/probe" >/dev/null 2>&1; then
    echo "setarch $(uname -m) -R"
    exit 0
fi
echo "tsan-launcher: ThreadSanitizer programs do not run here:" >&2
cat "$dir/run.log" >&2
exit 1
