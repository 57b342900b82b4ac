#!/usr/bin/env python3
"""Runs the benchmark programs for bench/run-all and prints the table.

Each program runs with Google Benchmark's JSON output.  A program whose
benchmarks name their engine (".../sqlite", ".../postgres_...") runs once with
the server at hand; one that takes its engine from the environment runs once
per engine; one that touches no database runs once.

Every benchmark runs an odd number of repetitions (five unless
QV_BENCH_REPETITIONS says otherwise; an even number is raised by one), and
every repetition is read: a row gives the median of each figure with its
spread (highest less lowest, as a share of the median), and the goal is met
when the median meets it, that is when most repetitions do.  A repetition
that fails is a failure row of its own, and so is a benchmark with fewer
repetitions than asked or a program that does not end cleanly: nothing
drops out of the table unseen, and a goal is not judged on part of the
repetitions.  Where a benchmark counts the rows each side
wrote ("filas" and "filas_base", and the rows each changed in place,
"cambiadas" and "cambiadas_base"), both are printed beside the ratio and a
difference fails the row; a ratio whose sides do not count them says
"sin contar" there.
"""
import argparse
import json
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys

MOTOR_EN_NOMBRE = re.compile(r"(^|/)(sqlite|postgres)")
USA_BASE = re.compile(r"QV_TEST_PG|QV_TEST_ENGINE|FirmaBench|FacturaBench|DemoBench")
RAZONES = ("razon", "ratio", "veces_consulta")
MS_POR_UNIDAD = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
# Seconds a program may run (its listing included) before it is stopped with
# a failure row: a hung program never holds the table back.
LIMITE_S = 3600
# The goal's counters (bench/Meta.h): present in every repetition or in none.
DE_META = ("meta", "cumple", "meta_ms", "juzgada", "al_menos", "diez_peor", "diez_corrida", "diez_no_aplica")
# The ten-run mode (QV_BENCH_DIEZ=1): a later run of a report or save over
# this many times its first fails the row.
DIEZ_LIMITE = 2.0
# How the name of a side of a comparison ends: its unit (a suffix, or the
# word "segundos" of the programs that name their own time so).
UNIDADES = ("_s", "_ms", "_us", "_por_segundo", "rows_per_s", "segundos", "_por_guardado")


def escapa(nombre):
    return re.sub(r"([.\[\](){}*+?^$|\\])", r"\\\1", nombre)


def limite():
    """The seconds each program may run: QV_BENCH_LIMITE_S, else LIMITE_S."""
    try:
        n = float(os.environ.get("QV_BENCH_LIMITE_S", LIMITE_S))
    except ValueError:
        n = LIMITE_S
    return n if n > 0 else LIMITE_S


def ejecuta(orden, entorno, salida, segundos):
    """Runs a program in a process group of its own, its output into `salida`
    (a file) or captured.  Gives (status, captured text, True when it ran
    past `segundos` and was stopped with everything it started)."""
    with subprocess.Popen(orden, env=entorno, stdout=salida or subprocess.PIPE,
                          stderr=subprocess.STDOUT if salida else subprocess.PIPE, text=True,
                          start_new_session=True) as proc:
        try:
            out, err = proc.communicate(timeout=segundos)
            return proc.returncode, (out or "", err or ""), False
        except subprocess.TimeoutExpired:
            try:
                os.killpg(proc.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            proc.communicate()
            return proc.returncode, ("", ""), True


def lista(programa, entorno, segundos=None):
    """The program's benchmarks, or None with the reason when it cannot list them."""
    segundos = segundos or limite()
    try:
        rc, (out, err), vencido = ejecuta([programa, "--benchmark_list_tests=true"], entorno, None, segundos)
    except OSError as e:
        return None, str(e)
    if vencido:
        return None, f"pasó su límite de {numero(segundos)} s sin listar"
    r = subprocess.CompletedProcess([programa], rc, out, err)
    nombres = [l for l in r.stdout.splitlines() if l.strip()]
    if r.returncode != 0 or not nombres:
        causa = (r.stderr.strip().splitlines() or [f"código {r.returncode}"])[-1]
        return None, causa
    return nombres, ""


def corre(programa, nombres, todos, entorno, json_out, log, args_extra, segundos=None):
    """Runs the program's benchmarks.  Gives (status, runs, True when it ran
    past its limit and was stopped)."""
    orden = [programa, "--benchmark_out=" + json_out, "--benchmark_out_format=json"] + args_extra
    if nombres != todos:
        orden.append("--benchmark_filter=^(" + "|".join(escapa(n) for n in nombres) + ")$")
    with open(log, "w") as f:
        rc, _, vencido = ejecuta(orden, entorno, f, segundos or limite())
    return rc, lee_json(json_out), vencido


def servidor(orden, bitacoras, salida):
    """Starts the PostgreSQL server with `orden` (scripts/pg-server start ...).
    Gives None when it started, else the failure row's text: the server's
    logs (the files of `bitacoras` that exist) are copied into `salida`,
    kept past the run's cleanup, and named there."""
    try:
        r = subprocess.run(orden, capture_output=True, text=True, timeout=limite())
        if r.returncode == 0:
            return None
        causa = (r.stderr.strip().splitlines() or [f"código {r.returncode}"])[-1]
    except (OSError, subprocess.TimeoutExpired) as e:
        causa = str(e)
    guardadas = []
    for b in bitacoras:
        if os.path.isfile(b):
            destino = os.path.join(salida, "pg-" + os.path.basename(b))
            shutil.copyfile(b, destino)
            guardadas.append(destino)
    donde = ", ".join(guardadas) if guardadas else "el servidor no dejó bitácora"
    return f"FALLA: el servidor PostgreSQL no arrancó: {causa} (bitácora: {donde})"


def lee_json(ruta):
    """The benchmark runs of a JSON output.  A program that died mid-run
    leaves the file cut short: the runs written whole before it are read
    (the rest show as missing), not the whole program's lost."""
    try:
        with open(ruta, encoding="utf-8") as f:
            texto = f.read()
    except OSError:
        return []
    try:
        return json.loads(texto).get("benchmarks", [])
    except ValueError:
        pass
    fin = texto.rfind("\n    }")
    if fin < 0:
        return []
    try:
        return json.loads(texto[:fin + len("\n    }")] + "\n  ]\n}").get("benchmarks", [])
    except ValueError:
        return []


def numero(v):
    if v is None:
        return ""
    if abs(v) >= 1000 or v == int(v):
        return f"{v:,.0f}"
    if abs(v) >= 10:
        return f"{v:.1f}"
    return f"{v:.3g}"


SIN_FIGURA = ("family_index", "per_family_instance_index", "repetitions", "repetition_index", "threads",
              "iterations", "real_time", "cpu_time")
# A grid's fill beyond its query (relleno_s, llenado_s) is what its goal
# judges: it is the figure, never the whole iteration's time around it.
RELLENOS = ("relleno_s", "llenado_s")
FIGURAS = ("documentos_por_segundo", "segundos", "pdf_por_segundo", "rows_per_s", "load_s",
           "esperas_por_guardado") + RELLENOS
# The program's own side of a comparison, where it is neither a wrapper's nor
# Tfunc's rate: its time under one of these names, the first of this order
# that it has (the window's whole run before one of its steps).
PROPIAS = ("nuestro_", "ventana_", "procedimiento_", "guardado_", "ficha_", "ietu_", "isr_", "lineas_", "facturas_",
           "guias_", "listado_", "lista_", "busqueda_", "lecturas_", "corrida_", "rejilla_", "depuracion_",
           "relacion_", "reporte_", "guardar_")
# The baseline's side: the bare statements' rate or time, or the
# hand-written query's.
BASES = ("insert_", "base_", "consulta_", "manual_")


def mediana(valores):
    return statistics.median(valores) if valores else None


def dispersion(valores):
    m = mediana(valores)
    if len(valores) < 2 or not m:
        return ""
    return f"±{100 * (max(valores) - min(valores)) / abs(m) / 2:.0f}%"


def contadores(b):
    return {k: v for k, v in b.items() if isinstance(v, (int, float)) and not isinstance(v, bool) and k not in SIN_FIGURA}


def sin_repeticiones(nombre):
    return re.sub(r"/repeats:\d+", "", nombre)


def nombre_de(programa, b):
    """The benchmark's name without its repetition or aggregate suffix."""
    return programa + "/" + sin_repeticiones(b.get("run_name") or b["name"])


def diez():
    return os.environ.get("QV_BENCH_DIEZ") == "1"


def renglones(programa, motor, corridas, reps, diez_corridas=None):
    """The rows of one benchmark from its repetitions (iteration runs in order):
    one figure row, plus one failure row per failed repetition and one when
    repetitions are missing.  Gives (rows, failures)."""
    nombre = nombre_de(programa, corridas[0])
    filas, fallas = [], 0
    buenas = []
    for i, b in enumerate(corridas, 1):
        if b.get("error_occurred") or b.get("skipped"):
            filas.append([nombre, motor, "", "", "", "", "", "", f"FALLA: repetición {i} de {reps}: "
                          + (b.get("error_message") or b.get("skip_message") or "sin mensaje")])
            fallas += 1
        else:
            buenas.append(b)
    if len(corridas) < reps:
        filas.append([nombre, motor, "", "", "", "", "", "",
                      f"FALLA: {len(corridas)} de {reps} repeticiones terminaron"])
        fallas += 1
    if not buenas:
        return filas, fallas

    # A goal is judged on every repetition: one without its goal's counters
    # is a failure row, never a goal quietly dropped from the row.
    sin_meta = [i for i, b in enumerate(corridas, 1) if b in buenas and not any(k in b for k in DE_META)]
    if len(sin_meta) < len(buenas) and sin_meta:
        filas.append([nombre, motor, "", "", "", "", "", "",
                      "FALLA: sin los contadores de su meta en la repetición "
                      + ", ".join(str(i) for i in sin_meta) + f" de {reps}"])
        fallas += 1
    cs = [contadores(b) for b in buenas]
    claves = [k for k in cs[0] if all(k in c for c in cs)]
    if sin_meta and len(sin_meta) < len(buenas):
        claves += [k for k in DE_META if k not in claves and any(k in c for c in cs)]
    cs_meta = [c for c in cs if any(k in c for k in DE_META)]
    serie = {k: [c[k] for c in (cs_meta if k in DE_META else cs) if k in c] for k in claves}
    med = {k: mediana(v) for k, v in serie.items()}
    figura_k = next((k for k in claves if k.startswith(("wrapper_", "tfunc_"))), None) \
        or next((k for k in FIGURAS if k in med), None) \
        or next((k for p in PROPIAS for k in claves if k.startswith(p)), None)
    unidad = buenas[0].get("time_unit", "ns")
    tiempos = [b["real_time"] for b in buenas]
    if figura_k:
        figura = f"{figura_k}={numero(med[figura_k])}"
        spread = dispersion(serie[figura_k])
    else:
        figura = f"{numero(mediana(tiempos))} {unidad}"
        spread = dispersion(tiempos)
    base_k = next((k for k in claves if k.startswith(BASES)), None)
    if figura_k in RELLENOS:
        # A fill beyond its query has for baseline the same cells put into a
        # plain model (base_s); the query it is measured beyond is none.
        base_k = "base_s" if "base_s" in med else None
    base = f"{base_k}={numero(med[base_k])}" if base_k else ""
    razon_k = next((k for k in RAZONES if k in med), None)
    razon = numero(med[razon_k]) if razon_k else ""
    if razon_k:  # the goal reads the ratio: its spread is the one that counts
        spread = dispersion(serie[razon_k])
    # Each side of a comparison is a counter of its own, named with its unit:
    # the whole iteration's time (the program's side and whatever the
    # benchmark did around it) is never one of them.
    lados = []
    if razon_k or base_k:
        if not figura_k:
            lados.append("sin su lado propio (el tiempo de la iteración no lo es)")
        if not base_k:
            lados.append("sin su base")
    for k in (figura_k, base_k):
        if k and not k.endswith(UNIDADES):
            lados.append(f"{k} sin unidad")
    filas_txt, distintas = "", False
    if "filas" in med and "filas_base" in med:
        filas_txt = f"{numero(med['filas'])}/{numero(med['filas_base'])}"
        distintas = any(c["filas"] != c["filas_base"] for c in cs)
        if "cambiadas" in med and "cambiadas_base" in med:
            # Rows each side changed in place (a counter row's update), which
            # the count of rows does not see.
            filas_txt += f", cambiadas {numero(med['cambiadas'])}/{numero(med['cambiadas_base'])}"
            distintas = distintas or any(c["cambiadas"] != c["cambiadas_base"] for c in cs)
    elif "filas" in med:
        filas_txt = numero(med["filas"])
    elif razon_k:
        # A ratio whose sides do not count their rows: shown, never taken as equal.
        filas_txt = "sin contar"
    # The goal beside the figure it judged (bench::meta's "juzgada").
    meta = ""
    if "meta" in med:
        if "juzgada" in med:
            signo = "≥" if med.get("al_menos", 1) >= 0.5 else "≤"
            meta = f"{numero(med['juzgada'])} {signo} {numero(med['meta'])}"
        else:
            meta = numero(med["meta"])
            lados.append("meta sin la figura que juzga")
    if not base and not razon_k and ("meta" in med or "meta_ms" in med):
        # A goal without a baseline beside it (neither its time nor a ratio
        # to it) cannot be read: said, not hidden.
        base = "sin base"
    if "cumple" in serie:
        pasan = sum(1 for v in serie["cumple"] if v >= 0.5)
        cumple = ("sí" if 2 * pasan > len(serie["cumple"]) else "NO") + f" ({pasan}/{len(serie['cumple'])})"
    elif "meta_ms" in med:
        ms = [t * MS_POR_UNIDAD.get(unidad, 1e-6) for t in tiempos]
        meta = f"{numero(mediana(ms))} ms ≤ {numero(med['meta_ms'])} ms"
        pasan = sum(1 for v in ms if v <= med["meta_ms"])
        cumple = ("sí" if 2 * pasan > len(ms) else "NO") + f" ({pasan}/{len(ms)})"
    else:
        cumple = "—"
    if distintas:
        cumple = "FALLA: filas distintas en el programa y la base"
        fallas += 1
    elif lados:
        cumple = "FALLA: " + "; ".join(lados)
        fallas += 1
    if diez_corridas is None:
        diez_corridas = diez()
    if diez_corridas and not distintas and not lados:
        # The worst of the repetitions' ten runs: a later run over twice the
        # first fails the row; a row that did not measure them says so.
        if "diez_peor" in serie:
            i = max(range(len(serie["diez_peor"])), key=lambda j: serie["diez_peor"][j])
            peor = serie["diez_peor"][i]
            corrida = int(serie.get("diez_corrida", [0] * (i + 1))[i])
            texto = f"diez corridas: la {corrida}.ª tardó {numero(peor)} veces la 1.ª"
            if peor > DIEZ_LIMITE:
                cumple = f"FALLA: {texto} (límite {numero(DIEZ_LIMITE)})"
                fallas += 1
            else:
                cumple += f"; {texto}"
        elif "diez_no_aplica" in serie:
            # Neither a report nor a save (a throughput in memory, a load
            # of processes): said so by the benchmark itself.
            cumple += "; diez corridas: no aplica"
        elif "meta" in med or "meta_ms" in med:
            # A judged row that did not run its ten: the mode would pass it
            # unseen, so it fails.
            cumple = "FALLA: diez corridas no medidas"
            fallas += 1
        else:
            cumple += "; diez corridas: no medidas"
    if len(buenas) < reps and not distintas and not lados:
        # Part of the repetitions is no measure of the goal.
        cumple = f"sin juicio: {len(buenas)} de {reps} repeticiones"
    return [[nombre, motor, figura, spread, base, razon, filas_txt, meta, cumple]] + filas, fallas


def repeticiones():
    """The repetitions asked, made odd so that a median is one of them."""
    rapido = bool(os.environ.get("QV_BENCH_QUICK"))
    n = int(os.environ.get("QV_BENCH_REPETITIONS", "1" if rapido else "5"))
    if n < 1:
        n = 1
    if n % 2 == 0:
        print(f"QV_BENCH_REPETITIONS={n} es par: se corren {n + 1}", file=sys.stderr)
        n += 1
    return n


def por_benchmark(resultados):
    """The iteration runs of each benchmark, by name, in the order they ran."""
    grupos = {}
    for b in resultados:
        if b.get("run_type") == "aggregate":
            continue
        grupos.setdefault(sin_repeticiones(b.get("run_name") or b["name"]), []).append(b)
    return grupos


def main(argv=None):
    p = argparse.ArgumentParser()
    p.add_argument("--build", required=True)
    p.add_argument("--fuentes", required=True)
    p.add_argument("--salida", required=True)
    p.add_argument("--pg", required=True)
    p.add_argument("--pg-user", required=True)
    p.add_argument("--filtro", default="")
    # The server to start first (scripts/pg-server start DIR PORT) and the
    # folder it keeps its logs in; without them the server is taken as
    # started.
    p.add_argument("--pg-arranque", nargs="+", default=None)
    p.add_argument("--pg-bitacoras", default="")
    a = p.parse_args(argv)

    rapido = bool(os.environ.get("QV_BENCH_QUICK"))
    reps = repeticiones()
    extra = ["--benchmark_report_aggregates_only=false"]
    if reps > 1:
        extra.append(f"--benchmark_repetitions={reps}")
    if rapido:
        extra.append("--benchmark_min_time=0.05")
    filtro = re.compile(a.filtro) if a.filtro else None

    sin_pg = {k: v for k, v in os.environ.items() if k not in ("QV_TEST_PG", "QV_TEST_PG_USER", "QV_TEST_ENGINE")}
    con_pg = dict(sin_pg, QV_TEST_PG=a.pg, QV_TEST_PG_USER=a.pg_user, QV_TEST_ENGINE="pg")

    filas, fallas = [], 0
    sin_servidor = servidor(a.pg_arranque, [os.path.join(a.pg_bitacoras, n) for n in ("initdb.log", "server.log")],
                            a.salida) if a.pg_arranque else None
    if sin_servidor:
        filas.append(["(servidor PostgreSQL)", "postgres", "", "", "", "", "", "", sin_servidor])
        fallas += 1
        print(sin_servidor, file=sys.stderr, flush=True)
        # Benchmarks that name their engine run without a server: theirs on
        # PostgreSQL say so in rows of their own.
        con_pg = dict(sin_pg)
    segundos = limite()
    for fuente in sorted(os.listdir(a.fuentes)):
        if not fuente.endswith(".cpp"):
            continue
        programa = fuente[:-4]
        ejecutable = os.path.join(a.build, programa)
        todos, causa = lista(ejecutable, con_pg, segundos)
        if todos is None:
            if not filtro or filtro.search(programa + "/"):
                filas.append([programa, "—", "", "", "", "", "", "", f"FALLA: no lista sus benchmarks: {causa}"])
                fallas += 1
            continue
        nombres = [n for n in todos if not filtro or filtro.search(programa + "/" + n)]
        if not nombres:
            continue
        with open(os.path.join(a.fuentes, fuente), encoding="utf-8") as f:
            usa_base = bool(USA_BASE.search(f.read()))
        if not usa_base:
            corridas = [("—", sin_pg)]
        elif any(MOTOR_EN_NOMBRE.search(n) for n in nombres):
            corridas = [(None, con_pg)]
        else:
            corridas = [("sqlite", sin_pg), ("postgres", con_pg)]
        for motor, entorno in corridas:
            etiqueta = motor or "ambos"
            if sin_servidor and motor == "postgres":
                filas.append([programa, motor, "", "", "", "", "", "",
                              "FALLA: no corrió: el servidor PostgreSQL no arrancó"])
                fallas += 1
                continue
            print(f"… {programa} ({etiqueta})", file=sys.stderr, flush=True)
            base = os.path.join(a.salida, f"{programa}.{etiqueta}")
            rc, resultados, vencido = corre(ejecutable, nombres, todos, entorno, base + ".json", base + ".log", extra,
                                            segundos)
            grupos = por_benchmark(resultados)
            for n in map(sin_repeticiones, nombres):
                if n not in grupos:
                    filas.append([programa + "/" + n, motor or "—", "", "", "", "", "", "",
                                  f"FALLA: sin resultado (ver {base}.log)"])
                    fallas += 1
                    continue
                corridas_n = grupos[n]
                m = motor or (MOTOR_EN_NOMBRE.search(n).group(2) if MOTOR_EN_NOMBRE.search(n) else "—")
                r, f = renglones(programa, m, corridas_n, reps)
                filas += r
                fallas += f
            if vencido:
                filas.append([programa, etiqueta, "", "", "", "", "", "",
                              f"FALLA: pasó su límite de {numero(segundos)} s y se detuvo (ver {base}.log)"])
                fallas += 1
            elif rc != 0:
                causa = f"señal {-rc}" if rc < 0 else f"código {rc}"
                filas.append([programa, etiqueta, "", "", "", "", "", "", f"FALLA: salió con {causa} (ver {base}.log)"])
                fallas += 1

    imprime(filas, fallas, reps, a.salida)
    return 1 if fallas else 0


def imprime(filas, fallas, reps, salida):
    titulos = ["benchmark", "motor", "figura", "dispersión", "base", "razón", "filas (prog./base)",
               "meta (figura juzgada)", "cumple"]
    anchos = [max(len(str(f[i])) for f in filas + [titulos]) for i in range(len(titulos))]
    for f in [titulos, ["-" * w for w in anchos]] + filas:
        print("  ".join(str(v).ljust(w) for v, w in zip(f, anchos)).rstrip())
    print(f"\n{len(filas)} renglones, {fallas} fallas, {reps} repeticiones por benchmark; salidas en {salida}")


if __name__ == "__main__":
    sys.exit(main())
