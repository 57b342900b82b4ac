#!/usr/bin/env python3
"""Checks how bench/run-all.py reads a benchmark's repetitions into its rows:
median and spread, a goal judged by most repetitions, a failure row for a
failed or missing repetition, the rows each side wrote beside the ratio, and
a goal without a baseline said so.  No benchmark runs: the repetitions are
written here as Google Benchmark's JSON gives them."""
import importlib.util
import os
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


def renglones(corridas, reps=5):
    filas, fallas = run_all.renglones("prog", "sqlite", corridas, reps)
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

    def test_repeticion_fallida_o_faltante_es_un_renglon_de_falla(self):
        buena = dict(razon=0.6, meta=0.5, cumple=1, base_ms=5, filas=3, filas_base=3)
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
        ]
        for contadores, texto, esperadas in casos:
            with self.subTest(contadores=contadores):
                filas, fallas = renglones([repeticion(i, **contadores) for i in range(5)])
                self.assertEqual(filas[0]["filas"], texto)
                self.assertEqual(fallas, esperadas)
                if esperadas:
                    self.assertTrue(filas[0]["cumple"].startswith("FALLA: filas distintas"))

    def test_meta_sin_base_se_dice(self):
        filas, _ = renglones([repeticion(i, meta_ms=500) for i in range(5)])
        self.assertEqual(filas[0]["base"], "sin base")
        filas, _ = renglones([repeticion(i, meta=2.0, cumple=1, razon=1.5, ietu_s=3.0, manual_s=2.0)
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
        # A ratio to a baseline the benchmark keeps to itself is a baseline.
        filas, _ = renglones([repeticion(i, meta=2.0, cumple=1, razon=1.5) for i in range(5)])
        self.assertEqual(filas[0]["base"], "")

    def test_la_figura_es_lo_que_juzga_la_meta(self):
        casos = [
            # (contadores, figura esperada)
            # A grid's fill beyond its query: the goal's counter, not the iteration's time.
            (dict(llenado_s=0.42, consulta_s=0.9, renglones=100000, meta=0.5, cumple=1), "llenado_s=0.42"),
            (dict(relleno_s=0.61, renglones_rejilla=3000, meta=0.5, cumple=0), "relleno_s=0.61"),
            # The window's whole run before its steps, whatever their names' order.
            (dict(listado_s=0.3, pagos_s=0.2, ventana_s=1.2, consulta_manual_s=0.8, razon=1.5, meta=2.0, cumple=1),
             "ventana_s=1.2"),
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


if __name__ == "__main__":
    unittest.main()
