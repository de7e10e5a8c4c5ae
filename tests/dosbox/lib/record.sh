# Sourced by the DOSBox and command-line tests. record CHANGES... prints a
# configuration record of 50 fields: the startup values with the given fields
# replaced (field number=value, the changes separated by \034), ended by CR LF.
record() {
  awk -v changes="$*" 'BEGIN {
    n = split("#TRUE#,#FALSE#,#FALSE#,\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"," \
              "0,0,1,0,#TRUE#,#FALSE#,0,#TRUE#,#FALSE#,#FALSE#,#FALSE#,#TRUE#,#FALSE#,#FALSE#,#FALSE#," \
              "#FALSE#,#FALSE#,#FALSE#,#FALSE#,0,0,255,0,0,0,#FALSE#,#FALSE#,5,0,0,2,0,0,0", f, ",")
    m = split(changes, c, "\034")
    for (i = 1; i <= m; i++) { eq = index(c[i], "="); f[substr(c[i], 1, eq - 1)] = substr(c[i], eq + 1) }
    line = f[1]; for (i = 2; i <= n; i++) line = line "," f[i]
    printf "%s\r\n", line
  }'
}
sep=$(printf '\034')
