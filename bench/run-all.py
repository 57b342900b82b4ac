#!/usr/bin/env python3
"""Runs the benchmark programs for bench/run-all and prints the table.

Each program runs with Google Benchmark's JSON output.  A program whose
benchmarks name their engine (".../sqlite", ".../postgres_...") runs once with
the server at hand; one that takes its engine from the environment runs once
per engine; one that touches no database runs once.  With repetitions the
median aggregate is read, so a ratio is the median of several alternated runs.
"""
import argparse
import json
import os
import re
import subprocess
import sys

MOTOR_EN_NOMBRE = re.compile(r"(^|/)(sqlite|postgres)")
USA_BASE = re.compile(r"QV_TEST_PG|QV_TEST_ENGINE|FirmaBench|FacturaBench|DemoBench")
RAZONES = ("razon", "ratio", "veces_consulta")
MS_POR_UNIDAD = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def escapa(nombre):
    return re.sub(r"([.\[\](){}*+?^$|\\])", r"\\\1", nombre)


def lista(programa, entorno):
    r = subprocess.run([programa, "--benchmark_list_tests=true"], env=entorno, capture_output=True, text=True)
    return [l for l in r.stdout.splitlines() if l.strip()]


def corre(programa, nombres, todos, entorno, json_out, log, args_extra):
    orden = [programa, "--benchmark_out=" + json_out, "--benchmark_out_format=json"] + args_extra
    if nombres != todos:
        orden.append("--benchmark_filter=^(" + "|".join(escapa(n) for n in nombres) + ")$")
    with open(log, "w") as f:
        r = subprocess.run(orden, env=entorno, stdout=f, stderr=subprocess.STDOUT)
    try:
        with open(json_out) as f:
            datos = json.load(f)
    except (OSError, ValueError):
        datos = {"benchmarks": []}
    return r.returncode, datos.get("benchmarks", [])


def numero(v):
    if v is None:
        return ""
    if abs(v) >= 1000 or v == int(v):
        return f"{v:,.0f}"
    if abs(v) >= 10:
        return f"{v:.1f}"
    return f"{v:.3g}"


def renglon(programa, motor, b):
    nombre = programa + "/" + b.get("run_name", b["name"])
    if b.get("error_occurred"):
        return [nombre, motor, "", "", "", "", "FALLA: " + b.get("error_message", "")], True
    c = {k: v for k, v in b.items() if isinstance(v, (int, float)) and k not in (
        "family_index", "per_family_instance_index", "repetitions", "repetition_index", "threads",
        "iterations", "real_time", "cpu_time")}
    figura = next((f"{k}={numero(c[k])}" for k in c if k.startswith(("wrapper_", "tfunc_"))), None)
    if figura is None:
        figura = next((f"{k}={numero(c[k])}" for k in ("documentos_por_segundo", "segundos", "pdf_por_segundo", "rows_per_s", "load_s") if k in c), None)
    if figura is None:
        figura = f"{numero(b['real_time'])} {b.get('time_unit', '')}"
    base = next((f"{k}={numero(c[k])}" for k in c if k.startswith("insert_")), "")
    razon = next((numero(c[k]) for k in RAZONES if k in c), "")
    meta = numero(c["meta"]) if "meta" in c else ""
    if "cumple" in c:
        cumple = "sí" if c["cumple"] >= 0.5 else "NO"
    elif "meta_ms" in c:
        ms = b["real_time"] * MS_POR_UNIDAD.get(b.get("time_unit", "ns"), 1e-6)
        meta = f"{numero(c['meta_ms'])} ms"
        cumple = "sí" if ms <= c["meta_ms"] else "NO"
    else:
        cumple = "—"
    return [nombre, motor, figura, base, razon, meta, cumple], False


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--build", required=True)
    p.add_argument("--fuentes", required=True)
    p.add_argument("--salida", required=True)
    p.add_argument("--pg", required=True)
    p.add_argument("--pg-user", required=True)
    p.add_argument("--filtro", default="")
    a = p.parse_args()

    rapido = bool(os.environ.get("QV_BENCH_QUICK"))
    reps = int(os.environ.get("QV_BENCH_REPETITIONS", "1" if rapido else "3"))
    extra = []
    if reps > 1:
        extra += [f"--benchmark_repetitions={reps}", "--benchmark_report_aggregates_only=true"]
    if rapido:
        extra.append("--benchmark_min_time=0.05")
    filtro = re.compile(a.filtro) if a.filtro else None

    sin_pg = {k: v for k, v in os.environ.items() if k not in ("QV_TEST_PG", "QV_TEST_PG_USER", "QV_TEST_ENGINE")}
    con_pg = dict(sin_pg, QV_TEST_PG=a.pg, QV_TEST_PG_USER=a.pg_user, QV_TEST_ENGINE="pg")

    filas, fallas = [], 0
    for fuente in sorted(os.listdir(a.fuentes)):
        if not fuente.endswith(".cpp"):
            continue
        programa = fuente[:-4]
        ejecutable = os.path.join(a.build, programa)
        todos = lista(ejecutable, con_pg)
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
            print(f"… {programa} ({etiqueta})", file=sys.stderr, flush=True)
            base = os.path.join(a.salida, f"{programa}.{etiqueta}")
            rc, resultados = corre(ejecutable, nombres, todos, entorno, base + ".json", base + ".log", extra)
            for b in resultados:
                if reps > 1 and b.get("aggregate_name") != "median":
                    continue
                m = motor or (MOTOR_EN_NOMBRE.search(b["name"]).group(2) if MOTOR_EN_NOMBRE.search(b["name"]) else "—")
                fila, fallo = renglon(programa, m, b)
                filas.append(fila)
                fallas += fallo
            if rc != 0:
                causa = f"señal {-rc}" if rc < 0 else f"código {rc}"
                filas.append([programa, etiqueta, "", "", "", "", f"FALLA: salió con {causa} (ver {base}.log)"])
                fallas += 1

    titulos = ["benchmark", "motor", "figura", "base", "razón", "meta", "cumple"]
    anchos = [max(len(str(f[i])) for f in filas + [titulos]) for i in range(len(titulos))]
    for f in [titulos, ["-" * w for w in anchos]] + filas:
        print("  ".join(str(v).ljust(w) for v, w in zip(f, anchos)).rstrip())
    print(f"\n{len(filas)} renglones, {fallas} fallas; salidas en {a.salida}")
    return 1 if fallas else 0


if __name__ == "__main__":
    sys.exit(main())
