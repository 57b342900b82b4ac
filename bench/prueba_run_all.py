#!/usr/bin/env python3
"""Checks how bench/run-all.py reads a benchmark's repetitions into its rows:
median and spread, a goal judged by most repetitions, a failure row for a
failed or missing repetition, the rows each side wrote beside the ratio, and
a goal without a baseline said so.  No benchmark runs: the repetitions are
written here as Google Benchmark's JSON gives them.  Then that every built
benchmark program lists its benchmarks without preparing anything."""
import importlib.util
import os
import re
import resource
import socket
import subprocess
import tempfile
import unittest

_ruta = os.path.join(os.path.dirname(os.path.abspath(__file__)), "run-all.py")
_spec = importlib.util.spec_from_file_location("run_all", _ruta)
run_all = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(run_all)

COLUMNAS = ["benchmark", "motor", "figura", "dispersion", "base", "razon", "filas", "meta", "cumple"]


def repeticion(i, **contadores):
    b = {"name": f"BM_Guardar/repeats:5", "run_name": "BM_Guardar/repeats:5", "run_type": "iteration",
         "repetition_index": i, "iterations": 1, "real_time": 10.0 + i, "cpu_time": 1.0, "time_unit": "ms"}
    b.update(contadores)
    return b


def fallida(i, mensaje="Se guardaron 0 de 1000"):
    return repeticion(i, error_occurred=True, error_message=mensaje)


def renglones(corridas, reps=5, diez=False):
    filas, fallas = run_all.renglones("prog", "sqlite", corridas, reps, diez)
    return [dict(zip(COLUMNAS, f)) for f in filas], fallas


class Renglones(unittest.TestCase):
    def test_mediana_dispersion_y_meta_por_mayoria(self):
        # (razones de las cinco repeticiones, mediana, cumple)
        casos = [
            ([0.6, 0.7, 0.4, 0.55, 0.3], "0.55", "sí (3/5)"),
            ([0.6, 0.4, 0.4, 0.45, 0.7], "0.45", "NO (2/5)"),
        ]
        for razones, mediana, cumple in casos:
            with self.subTest(razones=razones):
                filas, fallas = renglones([repeticion(i, razon=r, meta=0.5, cumple=1 if r >= 0.5 else 0,
                                                      juzgada=r, al_menos=1,
                                                      nuestro_ms=10, base_ms=5, filas=12, filas_base=12)
                                           for i, r in enumerate(razones)])
                self.assertEqual(fallas, 0)
                self.assertEqual(len(filas), 1)
                self.assertEqual(filas[0]["razon"], mediana)
                self.assertEqual(filas[0]["cumple"], cumple)
                self.assertTrue(filas[0]["dispersion"].startswith("±"))
                self.assertEqual(filas[0]["figura"], "nuestro_ms=10")
                self.assertEqual(filas[0]["base"], "base_ms=5")
                self.assertEqual(filas[0]["filas"], "12/12")
                # The judged figure beside its goal.
                self.assertEqual(filas[0]["meta"], mediana + " ≥ 0.5")

    def test_repeticion_fallida_o_faltante_es_un_renglon_de_falla(self):
        buena = dict(razon=0.6, meta=0.5, juzgada=0.6, al_menos=1, cumple=1, nuestro_ms=3, base_ms=5, filas=3,
                     filas_base=3)
        casos = [
            # (repeticiones, fallas, textos de falla esperados)
            ([repeticion(0, **buena), fallida(1), fallida(2), repeticion(3, **buena), repeticion(4, **buena)], 2,
             ["repetición 2 de 5: Se guardaron 0 de 1000", "repetición 3 de 5"]),
            ([repeticion(0, **buena), repeticion(1, **buena), repeticion(2, **buena)], 1, ["3 de 5 repeticiones"]),
        ]
        for corridas, esperadas, textos in casos:
            with self.subTest(n=len(corridas)):
                filas, fallas = renglones(corridas)
                self.assertEqual(fallas, esperadas)
                cumple = [f["cumple"] for f in filas]
                for t in textos:
                    self.assertTrue(any(t in c for c in cumple), (t, cumple))
                # The goal is not judged on part of the repetitions.
                self.assertTrue(filas[0]["cumple"].startswith("sin juicio"), filas[0]["cumple"])

    def test_filas_de_cada_lado(self):
        casos = [
            # (contadores, texto de filas, fallas)
            (dict(razon=1.0, filas=1502, filas_base=1502), "1,502/1,502", 0),
            (dict(razon=1.0, filas=1502, filas_base=1202), "1,502/1,202", 1),
            (dict(razon=1.0), "sin contar", 0),
            (dict(razon=1.0, filas=0, filas_base=0), "0/0", 0),
            # The rows changed in place (a counter row): shown, and a side
            # that skips the change fails the row like one that skips a row.
            (dict(razon=1.0, filas=10, filas_base=10, cambiadas=1, cambiadas_base=1), "10/10, cambiadas 1/1", 0),
            (dict(razon=1.0, filas=10, filas_base=10, cambiadas=1, cambiadas_base=0), "10/10, cambiadas 1/0", 1),
        ]
        lados = dict(guardado_s=0.2, insert_s=0.1)
        for contadores, texto, esperadas in casos:
            with self.subTest(contadores=contadores):
                filas, fallas = renglones([repeticion(i, **lados, **contadores) for i in range(5)])
                self.assertEqual(filas[0]["filas"], texto)
                self.assertEqual(fallas, esperadas)
                if esperadas:
                    self.assertTrue(filas[0]["cumple"].startswith("FALLA: filas distintas"))

    def test_meta_sin_base_se_dice(self):
        filas, _ = renglones([repeticion(i, meta_ms=500) for i in range(5)])
        self.assertEqual(filas[0]["base"], "sin base")
        filas, _ = renglones([repeticion(i, meta=2.0, juzgada=1.5, al_menos=0, cumple=1, razon=1.5, ietu_s=3.0,
                                         manual_s=2.0)
                              for i in range(5)])
        self.assertEqual(filas[0]["base"], "manual_s=2")
        self.assertEqual(filas[0]["figura"], "ietu_s=3")
        # A grid's fill beyond its query: its baseline is the bare fill of the
        # same cells, never the query it is measured beyond.
        casos = [
            (dict(llenado_s=0.42, consulta_s=0.9, meta=0.5, cumple=1), "sin base"),
            (dict(relleno_s=0.42, meta=0.5, cumple=1), "sin base"),
            (dict(consulta_s=0.9, llenado_s=0.42, base_s=0.11, meta=0.5, cumple=1), "base_s=0.11"),
            (dict(relleno_s=0.42, base_s=0.2, consulta_s=0.9, meta=0.5, cumple=1), "base_s=0.2"),
        ]
        for contadores, base in casos:
            with self.subTest(contadores=contadores):
                filas, _ = renglones([repeticion(i, **contadores) for i in range(5)])
                self.assertEqual(filas[0]["base"], base)

    def test_cada_renglon_nombra_sus_dos_lados_con_su_unidad(self):
        meta = dict(meta=2.0, juzgada=1.5, al_menos=0, cumple=1)
        casos = [
            # (contadores, falla esperada en "cumple" o None)
            # Both sides, each with its unit: the row stands.
            (dict(razon=1.5, ventana_s=0.3, consulta_s=0.2, **meta), None),
            # A side that names its unit in words ("segundos") stands too.
            (dict(razon=1.5, segundos=0.3, consulta_s=0.2, **meta), None),
            # A ratio with neither side, or with one, cannot be read.
            (dict(razon=1.5, **meta), "sin su lado propio"),
            (dict(razon=1.5, **meta), "sin su base"),
            (dict(razon=1.5, consulta_s=0.2, **meta), "sin su lado propio"),
            (dict(razon=1.5, ventana_s=0.3, **meta), "sin su base"),
            # The whole iteration's time beside a baseline is no side of it.
            (dict(base_ms=5.0), "el tiempo de la iteración no lo es"),
            # A side without its unit.
            (dict(razon=1.5, ventana_s=0.3, base_filas=200, **meta), "base_filas sin unidad"),
            # A goal without the figure it judged.
            (dict(razon=1.5, ventana_s=0.3, consulta_s=0.2, meta=2.0, cumple=1), "meta sin la figura que juzga"),
        ]
        for contadores, falla in casos:
            with self.subTest(contadores=contadores, falla=falla):
                filas, fallas = renglones([repeticion(i, **contadores) for i in range(5)])
                if falla is None:
                    self.assertEqual(fallas, 0, filas[0])
                    self.assertEqual(filas[0]["cumple"], "sí (5/5)")
                    self.assertEqual(filas[0]["meta"], "1.5 ≤ 2")
                else:
                    self.assertEqual(fallas, 1, filas)
                    self.assertTrue(filas[0]["cumple"].startswith("FALLA: "), filas[0])
                    self.assertIn(falla, filas[0]["cumple"])

    def test_la_figura_juzgada_se_imprime(self):
        # The support statements' excess over twice the hand query is what
        # its goal judges: printed beside the goal though the row's figure is
        # the window's time.
        filas, _ = renglones([repeticion(i, ventana_s=1.25, consulta_manual_s=0.5, razon=2.5, exceso_s=0.25,
                                         meta=0.5, juzgada=0.25, al_menos=0, cumple=1) for i in range(5)])
        self.assertEqual(filas[0]["figura"], "ventana_s=1.25")
        self.assertEqual(filas[0]["meta"], "0.25 ≤ 0.5")
        # A goal on the iteration's own time: that time beside it, in its
        # unit: repetitions of 10, 11, 12, 13 and 14 ms, median 12, and four
        # of them (10-13) at most 13.
        filas, _ = renglones([repeticion(i, meta_ms=13) for i in range(5)])
        self.assertEqual(filas[0]["meta"], "12 ms ≤ 13 ms")
        self.assertEqual(filas[0]["cumple"], "sí (4/5)")

    def test_una_meta_nunca_se_pierde(self):
        # The third repetition lacks its goal's counters: a failure row, and
        # the goal still judged on those that have them.
        lados = dict(guardado_s=0.2, insert_s=0.1, razon=0.5)
        corridas = [repeticion(i, **lados, meta=0.5, juzgada=0.5, al_menos=1, cumple=1) for i in range(5)]
        corridas[2] = repeticion(2, **lados)
        filas, fallas = renglones(corridas)
        self.assertEqual(fallas, 1)
        self.assertEqual(filas[0]["meta"], "0.5 ≥ 0.5")
        self.assertEqual(filas[0]["cumple"], "sí (4/4)")
        self.assertTrue(any("sin los contadores de su meta en la repetición 3 de 5" in f["cumple"] for f in filas),
                        filas)

    def test_diez_corridas(self):
        lados = dict(guardado_s=0.2, insert_s=0.1, razon=0.5, meta=0.5, juzgada=0.5, al_menos=1, cumple=1)
        casos = [
            # (peor corrida de cada repetición sobre la primera, en qué corrida, fallas, texto)
            ([1.1, 1.3, 0.9, 1.0, 1.2], [4, 6, 2, 3, 7], 0, "diez corridas: la 6.ª tardó 1.3 veces la 1.ª"),
            # Runs 6-10 on a generic plan twice as slow as the first, in one repetition.
            ([1.1, 1.0, 2.2, 1.0, 1.2], [4, 6, 8, 3, 7], 1, "FALLA: diez corridas: la 8.ª tardó 2.2 veces la 1.ª"),
        ]
        for peores, corridas_n, esperadas, texto in casos:
            with self.subTest(peores=peores):
                filas, fallas = renglones([repeticion(i, **lados, diez_peor=p, diez_corrida=c)
                                           for i, (p, c) in enumerate(zip(peores, corridas_n))], diez=True)
                self.assertEqual(fallas, esperadas)
                self.assertIn(texto, filas[0]["cumple"])
        # A judged row without its ten runs fails; one that says it is neither report nor save does not; a
        # row without goal only says it.
        sin_meta = dict(guardado_s=0.2, insert_s=0.1, razon=0.5)
        for contadores, esperadas, texto in [
            (lados, 1, "FALLA: diez corridas no medidas"),
            (dict(lados, diez_no_aplica=1), 0, "sí (5/5); diez corridas: no aplica"),
            (dict(guardado_s=0.2, meta_ms=500), 1, "FALLA: diez corridas no medidas"),
            (sin_meta, 0, "—; diez corridas: no medidas"),
        ]:
            with self.subTest(contadores=contadores):
                filas, fallas = renglones([repeticion(i, **contadores) for i in range(5)], diez=True)
                self.assertEqual(fallas, esperadas)
                self.assertEqual(filas[0]["cumple"], texto)

    def test_la_figura_es_lo_que_juzga_la_meta(self):
        casos = [
            # (contadores, figura esperada)
            # A grid's fill beyond its query: the goal's counter, not the iteration's time.
            (dict(llenado_s=0.42, consulta_s=0.9, renglones=100000, meta=0.5, cumple=1), "llenado_s=0.42"),
            (dict(relleno_s=0.61, renglones_rejilla=3000, meta=0.5, cumple=0), "relleno_s=0.61"),
            # The window's whole run before its steps, whatever their names' order.
            (dict(listado_s=0.3, pagos_s=0.2, ventana_s=1.2, consulta_manual_s=0.8, razon=1.5, meta=2.0, juzgada=1.5,
                  al_menos=0, cumple=1), "ventana_s=1.2"),
        ]
        for contadores, figura in casos:
            with self.subTest(figura=figura):
                filas, _ = renglones([repeticion(i, **contadores) for i in range(5)])
                self.assertEqual(filas[0]["figura"], figura)


class SalidaCortada(unittest.TestCase):
    def test_un_programa_muerto_a_medias_conserva_sus_corridas_enteras(self):
        import json
        import tempfile
        corridas = [repeticion(i, razon=0.6) for i in range(2)]
        entero = json.dumps({"context": {"executable": "prog"}, "benchmarks": corridas}, indent=2)
        casos = [
            # (texto del archivo, corridas leídas)
            (entero, 2),
            (entero[:entero.rfind('"razon"')], 1),  # died while writing the second
            (entero[:entero.find('"benchmarks"')], 0),
            ("", 0),
        ]
        for texto, leidas in casos:
            with self.subTest(leidas=leidas), tempfile.NamedTemporaryFile("w", suffix=".json") as f:
                f.write(texto)
                f.flush()
                self.assertEqual(len(run_all.lee_json(f.name)), leidas)
        self.assertEqual(run_all.lee_json("/no/existe.json"), [])


class Repeticiones(unittest.TestCase):
    def test_siempre_un_numero_impar(self):
        guardado = {k: os.environ.get(k) for k in ("QV_BENCH_REPETITIONS", "QV_BENCH_QUICK")}
        try:
            os.environ.pop("QV_BENCH_QUICK", None)
            for pedido, corridas in [(None, 5), ("2", 3), ("3", 3), ("0", 1)]:
                with self.subTest(pedido=pedido):
                    if pedido is None:
                        os.environ.pop("QV_BENCH_REPETITIONS", None)
                    else:
                        os.environ["QV_BENCH_REPETITIONS"] = pedido
                    self.assertEqual(run_all.repeticiones(), corridas)
        finally:
            for k, v in guardado.items():
                if v is None:
                    os.environ.pop(k, None)
                else:
                    os.environ[k] = v

    def test_repeticiones_agrupadas_por_benchmark(self):
        resultados = [repeticion(i) for i in range(3)] + [
            {"name": "BM_Guardar/repeats:5_median", "run_name": "BM_Guardar/repeats:5", "run_type": "aggregate"}]
        grupos = run_all.por_benchmark(resultados)
        self.assertEqual(list(grupos), ["BM_Guardar"])
        self.assertEqual(len(grupos["BM_Guardar"]), 3)


# A benchmark program stand-in: lists BM_Guardar, and on a run writes one
# repetition with both sides and its goal, or sleeps (PROGRAMA_DUERME) with a
# child of its own that the limit must stop too.
PROGRAMA = r'''#!/usr/bin/env python3
import json, os, subprocess, sys, time
if any(a.startswith("--benchmark_list_tests") for a in sys.argv):
    print("BM_Guardar")
    sys.exit(0)
if os.environ.get("PROGRAMA_DUERME"):
    hijo = subprocess.Popen(["sleep", "60"])
    with open(os.environ["PROGRAMA_DUERME"], "w") as f:
        f.write(str(hijo.pid))
    time.sleep(60)
salida = next(a.split("=", 1)[1] for a in sys.argv if a.startswith("--benchmark_out="))
b = {"name": "BM_Guardar", "run_name": "BM_Guardar", "run_type": "iteration", "iterations": 1,
     "real_time": 10.0, "cpu_time": 1.0, "time_unit": "ms", "guardado_s": 0.2, "insert_s": 0.1, "razon": 0.5,
     "meta": 0.5, "juzgada": 0.5, "al_menos": 1, "cumple": 1, "motor": 1 if os.environ.get("QV_TEST_PG") else 0}
with open(salida, "w") as f:
    json.dump({"benchmarks": [b]}, f)
'''


class Corrida(unittest.TestCase):
    """The runner's own road: the server it starts, each program's time
    limit, every engine's rows, on a stand-in program."""

    def setUp(self):
        self._raiz = tempfile.TemporaryDirectory()
        self.raiz = self._raiz.name
        self.fuentes, self.build, self.salida = (os.path.join(self.raiz, n) for n in ("fuentes", "build", "salida"))
        for c in (self.fuentes, self.build, self.salida):
            os.mkdir(c)
        with open(os.path.join(self.fuentes, "guardar.cpp"), "w") as f:
            f.write("// corre en ambos motores (QV_TEST_ENGINE)\n")
        programa = os.path.join(self.build, "guardar")
        with open(programa, "w") as f:
            f.write(PROGRAMA)
        os.chmod(programa, 0o755)
        self.guardado = {k: os.environ.get(k) for k in ("QV_BENCH_LIMITE_S", "PROGRAMA_DUERME", "QV_BENCH_REPETITIONS",
                                                         "QV_BENCH_QUICK", "QV_BENCH_DIEZ")}
        os.environ["QV_BENCH_REPETITIONS"] = "1"
        for k in ("QV_BENCH_LIMITE_S", "PROGRAMA_DUERME", "QV_BENCH_QUICK", "QV_BENCH_DIEZ"):
            os.environ.pop(k, None)

    def tearDown(self):
        for k, v in self.guardado.items():
            if v is None:
                os.environ.pop(k, None)
            else:
                os.environ[k] = v
        self._raiz.cleanup()

    def corre(self, arranque=None):
        """main() with its table caught: (status, table's text)."""
        import contextlib
        import io
        args = ["--build", self.build, "--fuentes", self.fuentes, "--salida", self.salida, "--pg", "127.0.0.1:1",
                "--pg-user", "postgres"]
        if arranque:
            args += ["--pg-arranque"] + arranque + ["--pg-bitacoras", os.path.join(self.raiz, "pg")]
        texto = io.StringIO()
        with contextlib.redirect_stdout(texto), contextlib.redirect_stderr(io.StringIO()):
            rc = run_all.main(args)
        return rc, texto.getvalue()

    def arranque(self, codigo):
        """A stand-in for scripts/pg-server start that writes a server log and
        ends with `codigo`."""
        script = os.path.join(self.raiz, "pg-server")
        with open(script, "w") as f:
            f.write("#!/bin/sh\nmkdir -p \"$2\"\necho 'FATAL:  could not bind IPv4 address' > \"$2/server.log\"\n"
                    f"echo 'pg_ctl: could not start server' >&2\nexit {codigo}\n")
        os.chmod(script, 0o755)
        return [script, "start", os.path.join(self.raiz, "pg"), "1"]

    def test_ambos_motores_con_servidor(self):
        rc, tabla = self.corre(self.arranque(0))
        self.assertEqual(rc, 0, tabla)
        renglones = [l for l in tabla.splitlines() if l.startswith("guardar/BM_Guardar")]
        self.assertEqual(len(renglones), 2, tabla)
        for r in renglones:
            self.assertIn("guardado_s=0.2", r)
            self.assertIn("insert_s=0.1", r)
            self.assertIn("0.5 ≥ 0.5", r)

    def test_servidor_que_no_arranca(self):
        rc, tabla = self.corre(self.arranque(1))
        self.assertEqual(rc, 1)
        # Its own failure row, with the log kept where the outputs stay
        # (the server's folder goes with the run's cleanup).
        guardada = os.path.join(self.salida, "pg-server.log")
        self.assertIn("FALLA: el servidor PostgreSQL no arrancó: pg_ctl: could not start server", tabla)
        self.assertIn(f"bitácora: {guardada}", tabla)
        import shutil
        shutil.rmtree(os.path.join(self.raiz, "pg"))
        with open(guardada) as f:
            self.assertIn("could not bind", f.read())
        # SQLite still measured; PostgreSQL's run a failure row of its own.
        self.assertRegex(tabla, r"guardar/BM_Guardar\s+sqlite\s+guardado_s=0.2")
        self.assertRegex(tabla, r"guardar\s+postgres.*FALLA: no corrió: el servidor PostgreSQL no arrancó")
        self.assertIn("2 fallas", tabla)

    def test_limite_de_tiempo_por_programa(self):
        import time
        hijo = os.path.join(self.raiz, "hijo.pid")
        os.environ["PROGRAMA_DUERME"] = hijo
        os.environ["QV_BENCH_LIMITE_S"] = "1"
        t0 = time.monotonic()
        rc, tabla = self.corre()
        self.assertLess(time.monotonic() - t0, 20)
        self.assertEqual(rc, 1)
        for motor in ("sqlite", "postgres"):
            self.assertRegex(tabla, rf"guardar\s+{motor}.*FALLA: pasó su límite de 1 s y se detuvo")
            self.assertRegex(tabla, rf"guardar/BM_Guardar\s+{motor}.*FALLA: sin resultado")
        # What the program started went with it.
        with open(hijo) as f:
            pid = int(f.read())
        time.sleep(0.2)
        try:
            with open(f"/proc/{pid}/stat") as f:
                estado = f.read().rsplit(")", 1)[1].split()[0]
        except FileNotFoundError:
            estado = "sin proceso"
        # Gone, or dead awaiting its parent's wait (a zombie).
        self.assertIn(estado, ("sin proceso", "Z", "X"))


FUENTES = os.path.dirname(os.path.abspath(__file__))
# How the name of a time or a rate ends.
TIEMPO_O_TASA = ("_s", "_ms", "_us", "_por_segundo")


class NombresDeContadores(unittest.TestCase):
    """A counter whose name the runner reads as a side of the comparison (the
    program's own, or the baseline's) is a time or a rate: a count under such
    a name would stand in the row as its figure or its baseline."""

    def test_cada_lado_de_la_comparacion_es_un_tiempo_o_una_tasa(self):
        contador = re.compile(r'counters\["([A-Za-z0-9_]+)"\]')
        leidos = 0
        for fuente in sorted(os.listdir(FUENTES)):
            if not fuente.endswith((".cpp", ".h")):
                continue
            with open(os.path.join(FUENTES, fuente), encoding="utf-8") as f:
                nombres = sorted(set(contador.findall(f.read())))
            leidos += len(nombres)
            for nombre in nombres:
                if nombre.startswith(run_all.PROPIAS + run_all.BASES):
                    with self.subTest(fuente=fuente, contador=nombre):
                        self.assertTrue(nombre.endswith(TIEMPO_O_TASA), f"{fuente}: {nombre}")
        self.assertGreater(leidos, 0)


class MetasPorMeta(unittest.TestCase):
    """A goal is written through bench/Meta.h (meta(), metaMs()), which keeps
    the figure it judged beside it: a goal's counter written by hand would
    print a goal without its figure, or a verdict without either."""

    def test_los_contadores_de_una_meta_solo_en_meta_h(self):
        de_meta = re.compile(r'counters\["(' + "|".join(run_all.DE_META) + r')"\]')
        leidos = 0
        for carpeta, _, archivos in os.walk(FUENTES):
            for a in sorted(archivos):
                if not a.endswith((".cpp", ".h")) or a == "Meta.h":
                    continue
                ruta = os.path.join(carpeta, a)
                with open(ruta, encoding="utf-8") as f:
                    leidos += 1
                    for n, linea in enumerate(f, 1):
                        with self.subTest(archivo=os.path.relpath(ruta, FUENTES), linea=n):
                            self.assertIsNone(de_meta.search(linea), linea.strip())
        self.assertGreater(leidos, 50)


# The ways of asking for the names alone, each with what the environment
# adds: Google Benchmark's flag with or without its value, the last flag
# given winning, and its environment variable.
PIDEN_LISTADO = [
    (["--benchmark_list_tests=true"], {}),
    (["--benchmark_list_tests"], {}),
    (["--benchmark_list_tests=1"], {}),
    (["--benchmark_list_tests=false", "--benchmark_list_tests=Yes"], {}),
    ([], {"BENCHMARK_LIST_TESTS": "true"}),
]
# Ways that ask for the benchmarks to run: a program that takes one of them
# for a listing would skip its preparation and measure nothing.
NO_PIDEN_LISTADO = [
    (["--benchmark_list_tests=false"], {}),
    (["--benchmark_list_tests=0"], {}),
    (["--benchmark_list_tests=no"], {}),
    (["--benchmark_list_tests=OFF"], {}),
    (["--benchmark_list_tests=f"], {}),
    (["--benchmark_list_tests=true", "--benchmark_list_tests=false"], {}),
    (["--benchmark_list_tests=false"], {"BENCHMARK_LIST_TESTS": "true"}),
    ([], {}),
]
# A program whose main() builds its firm before the benchmarks run (through
# principal or principalFirma, with something to prepare).
PREPARA_ANTES = re.compile(r"int main\(int argc, char \*\*argv\) \{\s*return (qv::)?bench::principal\w*\(\s*argc,\s*argv,"
                           r"(?!\s*\[\]\s*\{\s*\})")


def programas_construidos():
    """The benchmark programs built in QV_BENCH_BIN (those of QV_BENCH_PROGRAMAS
    when it names some), with their sources' text."""
    carpeta = os.environ.get("QV_BENCH_BIN")
    if not carpeta:
        return []
    pedidos = os.environ.get("QV_BENCH_PROGRAMAS", "").replace(",", " ").split()
    hallados = []
    for fuente in sorted(os.listdir(FUENTES)):
        nombre = fuente[:-4]
        ejecutable = os.path.abspath(os.path.join(carpeta, nombre))
        if not fuente.endswith(".cpp") or (pedidos and nombre not in pedidos):
            continue
        if os.path.isfile(ejecutable) and os.access(ejecutable, os.X_OK):
            with open(os.path.join(FUENTES, fuente), encoding="utf-8") as f:
                hallados.append((nombre, ejecutable, f.read()))
    return hallados


def sin_nucleo():
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))


class Aislado:
    """Fresh empty home, temporary and working folders, and the PostgreSQL
    address at a port that refuses connections (bound, never listening)."""

    def __enter__(self):
        self._raiz = tempfile.TemporaryDirectory()
        self._puerto = socket.socket()
        self._puerto.bind(("127.0.0.1", 0))
        self.carpetas = {n: os.path.join(self._raiz.name, n) for n in ("home", "tmp", "trabajo", "xdg")}
        for c in self.carpetas.values():
            os.mkdir(c, 0o700)
        self.entorno = {k: v for k, v in os.environ.items() if not k.startswith(("QV_", "BENCHMARK_", "XDG_", "QT_"))}
        self.entorno.update(HOME=self.carpetas["home"], TMPDIR=self.carpetas["tmp"],
                            XDG_RUNTIME_DIR=self.carpetas["xdg"], QV_TEST_ENGINE="pg",
                            QV_TEST_PG=f"127.0.0.1:{self._puerto.getsockname()[1]}", QV_TEST_PG_USER="postgres")
        return self

    def __exit__(self, *_):
        self._puerto.close()
        self._raiz.cleanup()

    def corre(self, ejecutable, argumentos, extra):
        return subprocess.run([ejecutable] + argumentos, env=dict(self.entorno, **extra), cwd=self.carpetas["trabajo"],
                              capture_output=True, text=True, timeout=120, preexec_fn=sin_nucleo)

    def escritos(self):
        return sorted(os.path.relpath(os.path.join(d, n), self._raiz.name)
                      for c in self.carpetas.values() for d, subs, archivos in os.walk(c) for n in subs + archivos)


class ListadoSinPreparar(unittest.TestCase):
    """Every benchmark program answers a listing with its names before it
    prepares anything: no server reached, no file written, nothing said but
    the names, status 0.  It checks the programs built in QV_BENCH_BIN: by
    hand, after building them,
        QV_BENCH_BIN=build/bench bench/prueba_run_all.py ListadoSinPreparar"""

    def setUp(self):
        self.programas = programas_construidos()
        if not self.programas:
            self.skipTest("sin programas de benchmark construidos (QV_BENCH_BIN)")

    def test_cada_programa_lista_sus_nombres_sin_preparar(self):
        for nombre, ejecutable, _ in self.programas:
            with self.subTest(programa=nombre), Aislado() as a:
                listados = []
                for argumentos, extra in PIDEN_LISTADO:
                    try:
                        r = a.corre(ejecutable, argumentos, extra)
                    except subprocess.TimeoutExpired:
                        self.fail(f"{nombre} {argumentos}: no listó en 120 s")
                    pedido = " ".join(argumentos + [f"{k}={v}" for k, v in extra.items()])
                    self.assertEqual((r.returncode, r.stderr), (0, ""), f"{nombre} {pedido}")
                    self.assertEqual(a.escritos(), [], f"{nombre} {pedido} escribió archivos")
                    listados.append(r.stdout.splitlines())
                nombres = listados[0]
                self.assertTrue(nombres and all(n.strip() for n in nombres), (nombre, nombres))
                for otro in listados[1:]:
                    self.assertEqual(otro, nombres, nombre)
                # The listing keeps to the filter, as a run does.
                r = a.corre(ejecutable, ["--benchmark_list_tests=true",
                                         "--benchmark_filter=^" + run_all.escapa(nombres[-1]) + "$"], {})
                self.assertEqual(r.stdout.splitlines(), [nombres[-1]], nombre)

    def test_lo_que_no_pide_el_listado_prepara_como_siempre(self):
        # A program that builds its firm before its benchmarks tries the
        # server and fails on the closed port: it did not take the request
        # for a listing.  Nothing runs even if it got that far.
        prepara = [(n, e) for n, e, texto in self.programas if PREPARA_ANTES.search(texto)]
        if not prepara:
            self.skipTest("ningún programa construido prepara su firma antes de sus benchmarks")
        nombre, ejecutable = prepara[0]
        for argumentos, extra in NO_PIDEN_LISTADO:
            with self.subTest(programa=nombre, argumentos=argumentos, extra=extra), Aislado() as a:
                r = a.corre(ejecutable, argumentos + ["--benchmark_filter=^ninguno$"], extra)
                self.assertNotEqual(r.returncode, 0, (r.stdout, r.stderr))
                self.assertEqual(r.stdout.strip(), "")


if __name__ == "__main__":
    unittest.main()
