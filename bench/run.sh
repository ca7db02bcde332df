#!/usr/bin/env bash
# Runs the benchmarks and prints one table: the work, our time (or rate), the bare side's, their ratio, the
# peak memory, the aim and whether it is met. Every ratio is to the bench's own bare side, in the same run.
#
#   bench/run.sh [-b build-dir] [-p] [-n runs] [-o folder] [bench ...]
#
#   -b  the build folder (default: build beside this folder)
#   -p  the small sizes (what a loaded machine or a quick check can afford) in place of the documented ones
#   -n  runs of each bench; the table gives the median of each column (default 1)
#   -o  where each run's JSON and log are kept (default: a temporary folder)
#   bench ...  only these (names as bench_db or db); default every bench built
#
# A bench not built (its libraries or the tests' installation off) is listed as such. Each row's aim is of the
# row's own kind: "<=" for a time ratio (ours over bare), ">=" for a rate ratio (ours over bare); a bench's aim
# given as a time bound is read as the same bound in rate for its rows that measure rows per second.
#
# With the monthly package, at either size, two rows of its process peak memory at 100,000 and at 1,000,000
# journal lines (ours: the peak at 1,000,000, bare: at 100,000, ratio: the growth): embedded, the engine and
# its sort cache in the process, and with the databases on the tests' Firebird server (started here by
# scripts/servidor-teste.sh in the runs' folder, stopped at the end), as an installation has them.
set -u -o pipefail

aqui="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$aqui/../build"
pequeno=0
vezes=1
saida=""
while getopts "b:pn:o:h" op; do
    case "$op" in
        b) build="$OPTARG" ;;
        p) pequeno=1 ;;
        n) vezes="$OPTARG" ;;
        o) saida="$OPTARG" ;;
        *) sed -n '2,19p' "${BASH_SOURCE[0]}"; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
# the benches run from inside it: a folder given relative to here is made absolute first
build="$(cd "$build" 2>/dev/null && pwd)" || { echo "run.sh: no build folder $build" >&2; exit 2; }
command -v jq >/dev/null || { echo "run.sh needs jq" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "run.sh needs /usr/bin/time (GNU time)" >&2; exit 2; }
[ -n "$saida" ] || saida="$(mktemp -d -t qvor-bench.XXXXXX)"
mkdir -p "$saida"

# bench | size variable | documented size | small size | aim | exponent | exponent's small size
# (a size variable of "-" means the bench has one size; QVOR_BENCH_PEQUENO is the benches' own small switch;
# several variables and their sizes go comma-separated, an empty size leaves its variable unset. "exponent":
# at the documented size the bench also runs at a smaller one (the last column's sizes, else the small one),
# and each of its benchmarks that counts its records gives a row of the growth exponent of its time between
# the two sizes, ln(t1/t0) / ln(n1/n0), with its aim, and of its database growth and its memory growth per
# record at the documented size; n is the records, or the items quoted where a bid bench counts them, the size
# a bid document's time grows with)
tabela='
bench_pacote_mensal|QVOR_BENCH_LINHAS|1000000|100000|<=1.10
bench_conciliacao|QVOR_BENCH_PENDENCIAS|5000|1000|<=1.1
bench_contas_correntes|QVOR_BENCH_LINHAS|200000|20000|<=1.1
bench_contas_correntes_empenho|-|||<=1.1
bench_contas_correntes_emissao|-|||<=1.1
bench_contas_correntes_convenio|-|||<=1.1
bench_contas_correntes_transferencias|QVOR_BENCH_LINHAS|100000|10000|<=1.1
bench_contacorrente_orgaos|QVOR_BENCH_LINHAS|100000|10000|<=1.1
bench_salvar_registros|-|||>=0.9
bench_geracao_fase4|QVOR_BENCH_EDITAIS|300|30|<=1.1
bench_gerador_edital|QVOR_BENCH_ITENS|5000|500|<=1.1
bench_planejamento|QVOR_BENCH_PEQUENO||1|<=1.10
bench_db|-|||>=0.95
bench_arranque|QVOR_BENCH_ARRANQUES|21|5|<=1.5
bench_balancete|QVOR_BENCH_LINHAS|1000000|100000|<=1.10
bench_balancete_credor|QVOR_BENCH_LINHAS|1000000|100000|<=1.1
bench_contas_anuais|QVOR_BENCH_LINHAS|1000000|100000|<=1.10
bench_conformidade_fase4|QVOR_BENCH_CONFORMIDADE|200|20|<=1.1
bench_lotes_fase4|QVOR_BENCH_DOCUMENTOS|50000|5000|<=1.1
bench_selecao_fase4|QVOR_BENCH_PROCESSOS|20000|2000|<=1.1
bench_selecao_licitacoes|-|||<=1.1
bench_gerador_licitacao|-|||<=1.1
bench_gerador_empenho_contrato|QVOR_BENCH_NOTAS,QVOR_BENCH_CONTRATOS,QVOR_BENCH_EMPENHOS_AJUSTE,QVOR_BENCH_TERMOS|20000,2000,2000,5000|500,2000,200,200|<=1.1|<=1.1|500,200,200,500
bench_geradores_execucao|QVOR_BENCH_LINHAS,QVOR_BENCH_EXECUCOES,QVOR_BENCH_OBRAS|20000,5000,2000|50,50,50|<=1.1|<=1.1|2000,500,200
bench_importacao_entidade|QVOR_BENCH_REGISTROS|50000|5000|<=1.1
bench_verificacoes|-|||<=1.1
bench_lic_reg_sim|QVOR_BENCH_PEQUENO||1|<=1.1|<=1.1
bench_lic_reg_nao1|QVOR_BENCH_PEQUENO||1|<=1.1|<=1.1
bench_lic_disp_inex|QVOR_BENCH_PEQUENO||1|<=1.1|<=1.1
bench_jsonschema_lote|-|||
'

# Rows whose aim is their own, not their bench's: the start of the row's work | aim.
metas_linhas='
bench_db/AplicacaoLinhas|>=0.9
bench_verificacoes/CaminhoConsultaVinculos|>=0.9
bench_verificacoes/FontesFolhaDespesa|>=0.9
bench_verificacoes/AplicacaoFolhaDespesa|>=0.9
bench_verificacoes/CargaTabelasReferencia|<=1.1
bench_verificacoes/CargaFontesEstados|<=1.1
bench_verificacoes/BateriasConsistencia|<=1.1
'

quer() {  # is bench $1 among the ones asked for?
    [ $# -eq 1 ] && [ ${#pedidos[@]} -eq 0 ] && return 0
    local b
    for b in "${pedidos[@]}"; do [ "$b" = "$1" ] || [ "bench_$b" = "$1" ] && return 0; done
    return 1
}
pedidos=("$@")

linhas="$saida/linhas.tsv"
: > "$linhas"
# the environment of a run at the sizes given (variables and sizes comma-separated)
tamanhos() {  # variables, sizes -> VAR=size words
    local -a vs ts
    IFS=',' read -r -a vs <<< "$1"
    IFS=',' read -r -a ts <<< "$2"
    local i
    for i in "${!vs[@]}"; do [ -n "${ts[$i]:-}" ] && printf '%s=%s\n' "${vs[$i]}" "${ts[$i]}"; done
}
while IFS='|' read -r bench var cheio menor meta expoente menorexp; do
    [ -n "$bench" ] || continue
    quer "$bench" || continue
    exe="$build/bench/$bench"
    if [ ! -x "$exe" ]; then
        printf '%s\t(not built)\t\t\t\t\t%s\t\n' "$bench" "$meta" >> "$linhas"
        continue
    fi
    tam="$cheio"; [ "$pequeno" = 1 ] && tam="$menor"
    amb=(env QT_QPA_PLATFORM=offscreen FIREBIRD_LOCK="$build/fb-lock")
    if [ "$var" != "-" ] && [ -n "$tam" ]; then
        while read -r par; do [ -n "$par" ] && amb+=("$par"); done < <(tamanhos "$var" "$tam")
    fi
    [ "$pequeno" = 1 ] && amb+=(QVOR_BENCH_PEQUENO=1)
    for ((k = 1; k <= vezes; k++)); do
        base="$saida/$bench.$k"
        echo "running $bench ($k of $vezes${tam:+, $var=$tam})" >&2
        ( cd "$build" && "${amb[@]}" /usr/bin/time -f '%M' -o "$base.mem" "$exe" --benchmark_out="$base.json" \
            --benchmark_out_format=json > "$base.log" 2>&1 )
        rc=$?
        mem=$(tail -n 1 "$base.mem" 2>/dev/null)
        if [ $rc -ne 0 ] || ! jq -e '.benchmarks' "$base.json" >/dev/null 2>&1; then
            printf '%s\t(failed, see %s)\t\t\t\t\t%s\t%s\n' "$bench" "$base.log" "$meta" "$k" >> "$linhas"
            continue
        fi
        # one line per benchmark of the run: work, ours, bare, ratio, peak MiB (the bench's own when it
        # measures it, else the process's), run number
        jq -r --arg b "$bench" --arg mem "${mem:-0}" --arg meta "$meta" --arg k "$k" '
            def chave($ns): . as $o | [ $ns[] | select($o[.] != null) ] | first;
            .benchmarks[] | select(.run_type != "aggregate") |
            chave(["run_s","package_s","gerar_s","builder_s","part_s","module_s","visao_s","busca_s",
                   "importacao_s","load_s","computation_s","launch_s","salvar_rows_per_s",
                   "apply_rows_per_s","query_rows_per_s","road_rows_per_s","embedded_query_rows_per_s"]) as $c |
            [ ($b + "/" + (.name | sub("^BM_"; ""))),
              (if $c != null then .[$c] else "" end),
              (.[chave(["bare_s","bare_rows_per_s"]) // "-"] // ""),
              (.ratio // .ratio_layer_over_bare // ""),
              (.peak_MiB // (($mem | tonumber) / 1024)),
              $meta, $k,
              (if $c != null and ($c | endswith("_per_s")) then "rate" else "time" end) ] | @tsv' "$base.json" |
            awk -F'\t' -v OFS='\t' -v metas="$metas_linhas" '
                BEGIN { n = split(metas, m, "\n"); for (i = 1; i <= n; i++) if (m[i] != "") { split(m[i], p, "|"); pre[p[1]] = p[2] } }
                { for (w in pre) if (index($1, w) == 1) $6 = pre[w]; print }' >> "$linhas"
        # the time's growth exponent between the small and the documented size, and the database's growth
        if [ -n "${expoente:-}" ] && [ "$pequeno" = 0 ]; then
            ambp=(env QT_QPA_PLATFORM=offscreen FIREBIRD_LOCK="$build/fb-lock")
            while read -r par; do [ -n "$par" ] && ambp+=("$par"); done < <(tamanhos "$var" "${menorexp:-$menor}")
            echo "running $bench at its small size for the exponent ($k of $vezes)" >&2
            if ( cd "$build" && "${ambp[@]}" "$exe" --benchmark_out="$base.menor.json" --benchmark_out_format=json \
                    > "$base.menor.log" 2>&1 ); then
                jq -r --arg b "$bench" --arg meta "$expoente" --arg k "$k" --slurpfile p "$base.menor.json" '
                    def tamanho: .items // .records;
                    def unidade: if .items != null then " items" else " records" end;
                    .benchmarks[] | select(.run_type != "aggregate") | select(.records != null) | . as $g |
                    ($p[0].benchmarks[] | select(.name == $g.name)) as $s |
                    select(($s | tamanho) != null and ($s | tamanho) != ($g | tamanho) and $s.run_s > 0) |
                    ([ ($b + "/" + ($g.name | sub("^BM_"; "")) + " time exponent " + ($s | tamanho | tostring) + " -> " +
                        ($g | tamanho | tostring) + ($g | unidade) + " (db bytes/record " +
                        (($g.db_bytes_per_record // 0) | floor | tostring) + ")"),
                       ((($g.run_s / $s.run_s) | log) / ((($g | tamanho) / ($s | tamanho)) | log)), "",
                       ((($g.run_s / $s.run_s) | log) / ((($g | tamanho) / ($s | tamanho)) | log)),
                       ($g.peak_MiB // 0), $meta, $k ] | @tsv),
                    (select($g.memory_bytes_per_record != null) |
                     [ ($b + "/" + ($g.name | sub("^BM_"; "")) + " memory growth over the run, bytes/record at " +
                        ($g.records | tostring)),
                       $g.memory_bytes_per_record, "", "", ($g.peak_MiB // 0), "", $k ] | @tsv)' "$base.json" >> "$linhas"
            else
                printf '%s\t(failed, see %s)\t\t\t\t\t%s\t%s\n' "$bench/time exponent" "$base.menor.log" "$expoente" "$k" >> "$linhas"
            fi
        fi
    done
done <<< "$tabela"

# The monthly package's process peak memory at both sizes, embedded and on a server.
servidor=""
para_servidor() { [ -n "$servidor" ] && bash "$aqui/../scripts/servidor-teste.sh" stop "$servidor" >/dev/null 2>&1; servidor=""; }
trap para_servidor EXIT
trap 'exit 130' INT TERM
pico_pacote() {  # mode (embutido|servidor), lines, run: the process peak MiB of that run ("" when it failed)
    local modo=$1 n=$2 k=$3 base
    base="$saida/bench_pacote_mensal.$modo.$n.$k"
    if [ "$modo" = embutido ] && [ "$n" = "$tam_pacote" ] && [ -f "$saida/bench_pacote_mensal.$k.json" ]; then
        base="$saida/bench_pacote_mensal.$k"  # the package's own run above
    else
        local amb=(env QT_QPA_PLATFORM=offscreen FIREBIRD_LOCK="$build/fb-lock" QVOR_BENCH_LINHAS="$n")
        [ "$modo" = servidor ] && amb+=(QVOR_BENCH_SERVIDOR=1 QVOR_TEST_SERVER_CONF="$servidor/servidor.conf")
        echo "running bench_pacote_mensal for its memory ($modo, $k of $vezes, QVOR_BENCH_LINHAS=$n)" >&2
        ( cd "$build" && "${amb[@]}" "$build/bench/bench_pacote_mensal" --benchmark_out="$base.json" \
            --benchmark_out_format=json > "$base.log" 2>&1 ) || { echo ""; return; }
    fi
    jq -r '.benchmarks[0].process_peak_MiB // empty' "$base.json" 2>/dev/null
}
linha_memoria() {  # mode, work, aim: one line per run of the peaks at both sizes
    local modo=$1 w=$2 meta=$3 k menor maior
    for ((k = 1; k <= vezes; k++)); do
        menor=$(pico_pacote "$modo" 100000 "$k")
        maior=$(pico_pacote "$modo" 1000000 "$k")
        if [ -z "$menor" ] || [ -z "$maior" ]; then
            printf '%s\t(failed, see %s)\t\t\t\t\t%s\t%s\n' "$w" "$saida/bench_pacote_mensal.$modo.*.$k.log" "$meta" "$k"
            continue
        fi
        printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$w" "$maior" "$menor" "$(awk -v a="$maior" -v b="$menor" 'BEGIN { print a / b }')" \
            "$maior" "$meta" "$k"
    done >> "$linhas"
}
if quer bench_pacote_mensal && [ -x "$build/bench/bench_pacote_mensal" ]; then
    tam_pacote=1000000; [ "$pequeno" = 1 ] && tam_pacote=100000
    linha_memoria embutido "bench_pacote_mensal/process peak memory, 100,000 -> 1,000,000 lines, embedded (the engine's sort cache in the process)" "<=1.15"
    servidor="$saida/servidor"
    w="bench_pacote_mensal/process peak memory, 100,000 -> 1,000,000 lines, databases on a server"
    if bash "$aqui/../scripts/servidor-teste.sh" start "$servidor" > "$saida/servidor-inicio.log" 2>&1; then
        linha_memoria servidor "$w" "<=1.10"
    else
        printf '%s\t(no server, see %s)\t\t\t\t\t%s\t\n' "$w" "$saida/servidor-inicio.log" "<=1.10" >> "$linhas"
    fi
    para_servidor
fi

# The median of each column over the runs, then the aim.
awk -F'\t' '
    # A row whose measure is a rate (rows per second) has a rate ratio (ours over bare, higher is better), a row
    # whose measure is a time a time ratio (lower is better): an aim of the other kind, given for the whole
    # bench, is turned into the same bound of the row'"'"'s own kind (a time within 1.2 of bare is a rate of at
    # least 1 / 1.2 of bare).
    function aim_do_tipo(a, tipo,   op, v) {
        if (a == "" || tipo == "") return a
        op = substr(a, 1, 2); v = substr(a, 3) + 0
        if (v <= 0) return a
        if (tipo == "rate" && op == "<=") return sprintf(">=%.3g", 1 / v)
        if (tipo == "time" && op == ">=") return sprintf("<=%.3g", 1 / v)
        return a
    }
    function mediana(s,   n, a, i, j, t) {
        n = split(s, a, " ")
        for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] + 0 < a[i] + 0) { t = a[i]; a[i] = a[j]; a[j] = t }
        if (n == 0) return ""
        return (n % 2) ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    {
        if (!($1 in visto)) { ordem[++n] = $1; visto[$1] = 1; meta[$1] = aim_do_tipo($6, $8) }
        if ($2 ~ /^\(/) { nota[$1] = $2; next }
        if ($2 != "") ours[$1] = ours[$1] " " $2
        if ($3 != "") bare[$1] = bare[$1] " " $3
        if ($4 != "") razao[$1] = razao[$1] " " $4
        mem[$1] = mem[$1] " " $5
    }
    END {
        largura = 58
        for (i = 1; i <= n; i++) if (length(ordem[i]) > largura) largura = length(ordem[i])
        fl = "%-" largura "s"
        printf fl " %12s %12s %7s %9s %7s %s\n", "work", "ours", "bare", "ratio", "peak MiB", "aim", "met"
        for (i = 1; i <= n; i++) {
            w = ordem[i]
            if (w in nota && !(w in mem)) { printf fl " %s\n", w, nota[w]; continue }
            o = mediana(ours[w]); b = mediana(bare[w]); r = mediana(razao[w]); m = mediana(mem[w])
            ok = "-"
            if (meta[w] != "" && r != "") {
                v = substr(meta[w], 3) + 0
                ok = (substr(meta[w], 1, 2) == "<=") ? (r + 0 <= v ? "yes" : "no") : (r + 0 >= v ? "yes" : "no")
            }
            printf fl " %12s %12s %7s %9.0f %7s %s\n", w, (o == "" ? "-" : sprintf("%.4g", o)),
                (b == "" ? "-" : sprintf("%.4g", b)), (r == "" ? "-" : sprintf("%.3f", r)), m,
                (meta[w] == "" ? "-" : meta[w]), ok
        }
    }' "$linhas"
echo "(runs kept in $saida; $(uptime | sed 's/.*load/load/'))"
