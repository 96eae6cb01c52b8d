// Each tab of the designer and the second-level dialog drawn offscreen:
// written as PNG for a look, and checked not blank.
#include "designerfixture.h"

#include "reportdesigner/dialogs/AvGrupo.h"

#include <QDir>
#include <QImage>
#include <QSet>
#include <QTabWidget>

namespace {

// Counts the distinct colours seen on every third pixel of every third row; a blank grab gives
// only a few, so each test requires more than eight.
int cores(const QImage& imagem) {
    QSet<QRgb> vistas;
    for (int y = 0; y < imagem.height(); y += 3)
        for (int x = 0; x < imagem.width(); x += 3)
            vistas.insert(imagem.pixel(x, y));
    return int(vistas.size());
}

QImage grava(QWidget& tela, const QString& nome) {
    const QImage imagem = tela.grab().toImage();
    // KOVREL_BIN_DIR is joined to the literal at compile time, so the PNGs go to a telas folder
    // beside the binary directory, which mkpath creates when it is absent.
    const QString pasta = QStringLiteral(KOVREL_BIN_DIR "/../telas");
    QDir().mkpath(pasta);
    imagem.save(pasta + u'/' + nome + QStringLiteral(".png"));
    return imagem;
}

using Telas = DesignerFixture;

TEST_F(Telas, AbasDoDesignerESegundoNivel) {
    TfoCfgRelat& d = designerAvulso();
    d.show();
    auto* abas = controle<QTabWidget>(d, "PageControl1");
    ASSERT_EQ(abas->count(), 5);
    for (int i = 0; i < abas->count(); ++i) {
        // The tab is made current before the grab so that the image shows that page; its index
        // names the file and tags a failure.
        abas->setCurrentIndex(i);
        const QImage imagem = grava(d, QStringLiteral("foCfgRelat_%1").arg(i));
        EXPECT_GT(cores(imagem), 8) << i;
    }
    foAvGrupo->show();
    EXPECT_GT(cores(grava(*foAvGrupo, QStringLiteral("foAvGrupo"))), 8);
}

} // namespace
