#pragma once

// A benchmark program asked only for its benchmarks' names
// (--benchmark_list_tests, as bench/run-all asks every program before it
// filters them) answers before it prepares anything: no Qt application, no
// database, no data, no file.  Every benchmark registers itself while the
// program loads, so its names are known before main() begins.  Each main()
// starts with
//
//     if (qv::bench::respondeListado(argc, argv)) return 0;
//
// The flag is read as Google Benchmark reads it, so that a program either
// lists here or goes on exactly as before: BENCHMARK_LIST_TESTS in the
// environment unless the command line says otherwise, the last flag given
// wins, a bare flag is true, and "false", "no", "off" (any case) and the
// single characters "0", "f", "n" (or any that is not a letter or digit) are
// false.
#include <benchmark/benchmark.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

namespace qv::bench {

// Whether Google Benchmark takes `valor` for true.
inline bool banderaVerdadera(const std::string &valor) {
    if (valor.empty()) return true;
    if (valor.size() == 1) {
        const unsigned char c = static_cast<unsigned char>(valor[0]);
        return std::isalnum(c) && !std::strchr("0fFnN", c);
    }
    std::string v;
    for (const char c : valor) v += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return v != "false" && v != "no" && v != "off";
}

// Whether the program is asked only for its benchmarks' names.
inline bool pideListado(int argc, char **argv) {
    static constexpr char kBandera[] = "--benchmark_list_tests";
    static constexpr std::size_t kLargo = sizeof kBandera - 1;
    const char *entorno = std::getenv("BENCHMARK_LIST_TESTS");
    bool lista = entorno && banderaVerdadera(entorno);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], kBandera, kLargo) != 0) continue;
        const char *resto = argv[i] + kLargo;
        if (*resto == '\0')
            lista = true;
        else if (*resto == '=')
            lista = banderaVerdadera(resto + 1);
    }
    return lista;
}

// Prints the names (those --benchmark_filter keeps, as Google Benchmark
// lists them) and says so when the program is asked only for them; the
// program then ends with status 0.
inline bool respondeListado(int argc, char **argv) {
    if (!pideListado(argc, argv)) return false;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return true;
}

}  // namespace qv::bench
