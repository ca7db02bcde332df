#!/usr/bin/env bash
# bench/run.sh's table against benches that write a fixed JSON: a time row and a rate row of a bench whose aim
# is a time ratio, and rate rows of a bench whose aim is a rate ratio, each either within or past its aim.
set -euo pipefail
run_sh=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/build/bench"
falso() {  # name, benchmarks JSON array: a bench that writes them to --benchmark_out
    cat > "$tmp/build/bench/$1" <<FIM
#!/usr/bin/env bash
for a in "\$@"; do case "\$a" in --benchmark_out=*) printf '%s' '{"benchmarks": $2}' > "\${a#--benchmark_out=}";; esac; done
FIM
    chmod +x "$tmp/build/bench/$1"
}
falso bench_verificacoes '[
  {"name": "BM_CaminhoLento", "run_type": "iteration", "road_rows_per_s": 1000, "bare_rows_per_s": 2930, "ratio": 0.3413},
  {"name": "BM_CaminhoRapido", "run_type": "iteration", "road_rows_per_s": 1000, "bare_rows_per_s": 1050, "ratio": 0.9524},
  {"name": "BM_TempoLento", "run_type": "iteration", "run_s": 1.5, "bare_s": 1.0, "ratio": 1.5},
  {"name": "BM_TempoRapido", "run_type": "iteration", "run_s": 1.05, "bare_s": 1.0, "ratio": 1.05}]'
falso bench_db '[
  {"name": "BM_LeituraLenta", "run_type": "iteration", "query_rows_per_s": 500, "bare_rows_per_s": 1000, "ratio_layer_over_bare": 0.5},
  {"name": "BM_LeituraRapida", "run_type": "iteration", "query_rows_per_s": 990, "bare_rows_per_s": 1000, "ratio_layer_over_bare": 0.99}]'
bash "$run_sh" -b "$tmp/build" -o "$tmp/saida" bench_verificacoes bench_db > "$tmp/tabela" 2> "$tmp/erros"
cat "$tmp/tabela"
falhas=0
espera() {  # work, aim, met
    local linha
    linha=$(grep -E "^$1 " "$tmp/tabela" || true)
    if [ -z "$linha" ]; then echo "FALHA: sem a linha $1"; falhas=$((falhas + 1)); return; fi
    read -r -a c <<< "$linha"
    if [ "${c[-2]}" != "$2" ] || [ "${c[-1]}" != "$3" ]; then
        echo "FALHA: $1: meta ${c[-2]} (esperada $2), cumprida ${c[-1]} (esperado $3)"; falhas=$((falhas + 1))
    fi
}
espera bench_verificacoes/CaminhoLento '>=0.909' no
espera bench_verificacoes/CaminhoRapido '>=0.909' yes
espera bench_verificacoes/TempoLento '<=1.1' no
espera bench_verificacoes/TempoRapido '<=1.1' yes
espera bench_db/LeituraLenta '>=0.95' no
espera bench_db/LeituraRapida '>=0.95' yes
[ "$falhas" -eq 0 ] || { cat "$tmp/erros"; exit 1; }
