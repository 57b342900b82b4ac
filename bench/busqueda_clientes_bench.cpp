// Finding a customer among 100,000 in the customer search dialog's name list
// as the user types: the list holds every entry once (filled by one query)
// and each keystroke filters it in memory by any part of the text, without
// regard to case, with no query.  The goal is under 100 ms per keystroke.
//
//   cmake --build build --target busqueda_clientes_bench && build/bench/busqueda_clientes_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QStringList>

namespace {

const char *const kNombres[] = {"JOSÉ", "MARÍA", "ÁLVARO", "LUCÍA", "PEDRO", "ANA", "RAÚL", "SOFÍA"};
const char *const kApellidos[] = {"PÉREZ", "LÓPEZ", "MUÑOZ", "GARCÍA", "HERNÁNDEZ", "RAMÍREZ", "NÚÑEZ", "SÁNCHEZ"};

QComboBox &lista() {
    static QComboBox *c = [] {
        auto *combo = new QComboBox;
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        QStringList entradas;
        entradas.reserve(100000);
        for (int i = 0; i < 100000; ++i)
            entradas << QStringLiteral("%1 %2 %3 - %4")
                            .arg(QString::fromUtf8(kNombres[i % 8]), QString::fromUtf8(kApellidos[(i / 8) % 8]),
                                 QString::fromUtf8(kApellidos[(i / 64) % 8]))
                            .arg(i + 2);
        entradas.sort(Qt::CaseInsensitive);
        combo->addItems(entradas);
        // The same settings as the dialog's name lists.
        auto *comp = new QCompleter(combo->model(), combo);
        comp->setFilterMode(Qt::MatchContains);
        comp->setCaseSensitivity(Qt::CaseInsensitive);
        comp->setCompletionMode(QCompleter::PopupCompletion);
        combo->setCompleter(comp);
        return combo;
    }();
    return *c;
}

// One keystroke: the list filters itself again for a new text.
void BM_TecleoEn100000(benchmark::State &state) {
    QCompleter *comp = lista().completer();
    const QString texto = QStringLiteral("ñez - 9");
    int n = 0;
    for (auto _ : state) {
        // A text not typed before: the completer keeps the matches of the
        // texts it has seen, and a user's first keystrokes find no cache.
        const QString prefijo = QStringLiteral("z - %1").arg(n);
        // The way the dialog's edit does it: the completer sees the text
        // typed, then the popup lists every match.
        comp->setCompletionPrefix(prefijo);
        const int total = comp->completionCount();
        benchmark::DoNotOptimize(comp->completionModel()->index(total - 1, 0).data());
        ++n;
    }
    comp->setCompletionPrefix(texto);
    state.counters["coincidencias"] = comp->completionCount();
}
BENCHMARK(BM_TecleoEn100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
