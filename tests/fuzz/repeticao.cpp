// Runs the fuzz target once over each file named on the command line (the
// seed inputs): the target's own check in builds without libFuzzer.
#include <QFile>

#include <cstddef>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho);

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        QFile arquivo(QString::fromLocal8Bit(argv[i]));
        if (!arquivo.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 1;
        }
        const QByteArray dados = arquivo.readAll();
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(dados.constData()),
                               std::size_t(dados.size()));
    }
    std::printf("%d inputs\n", argc - 1);
    return 0;
}
