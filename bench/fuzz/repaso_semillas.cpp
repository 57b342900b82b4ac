// The fuzz targets without libFuzzer: each file named on the command line is
// given once to the target's entry point.  The normal build links every
// target with this driver and the suite runs it over the target's seeds, so a
// target that no longer builds (a source moved, an interface changed) or that
// fails on its own seeds fails the run, with no fuzzing time spent.

#include <QFile>

#include <cstddef>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int *argc, char ***argv);

int main(int argc, char **argv) {
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    int dados = 0;
    for (int i = 1; i < argc; ++i) {
        QFile f(QString::fromLocal8Bit(argv[i]));
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "No se pudo leer la semilla %s\n", argv[i]);
            return 1;
        }
        const QByteArray bytes = f.readAll();
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size()));
        ++dados;
    }
    std::printf("%d semillas\n", dados);
    return dados > 0 ? 0 : 1;
}
