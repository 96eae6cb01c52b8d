/*
 * Builds the query wizard's test world on top of ConsultaFixture and drives the wizard with
 * simulated user gestures. The constructor seeds the data dictionary tables, sends handled errors
 * to a temporary folder, and installs hooks that record what the wizard hands to the result view
 * and what it asks of the advanced builders, keeping the previous hooks. The destructor puts those
 * hooks back. abre must run before any action or query helper, since they all look controls up
 * under wizard. mensagens reads the record of dialogs incrementally, keeping a cursor between
 * calls.
 */
#include "query/support/assistentefixture.h"

#include "query/wizard/assistenteconsulta.h"
#include "services/uLogErro.h"
#include "support/userinput.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>

AssistenteFixture::AssistenteFixture() {
    const QStringList colunas{"CODUSUARIO", "NOMETABELA", "NOMECAMPO",
                              "VISIVELREL", "PERMISSAO",  "TLEGENDA"};
    db.rows("CONFIGTABELAS", colunas,
            {{2, "NOTA", "NUMNOTA", "TRUE", "S", "Número da Nota"},
             {2, "NOTA", "CODCLIENTE", "TRUE", "S", QVariant()},
             {2, "NOTA", "DATA", "TRUE", "S", "Data de Emissão"},
             {2, "NOTA", "VALOR", "TRUE", "S", "Valor Total"},
             {2, "NOTA", "Valor", "TRUE", "S", "Valor"},
             {2, "NOTA", "OBSERVACAO", "FALSE", "S", "Observação"},
             {2, "NOTA", "CODEMPRESA", "TRUE", "N", "Empresa"},
             {2, "nota", "SITUACAO", "TRUE", "S", "Situação"},
             {2, "ITEMNOTA", "NUMNOTA", "TRUE", "S", "Nota"},
             {2, "ITEMNOTA", "ITEM", "TRUE", "S", "Item"},
             {2, "ITEMNOTA", "DESCRICAO", "TRUE", "S", "Descrição"},
             {2, "CLIENTE", "CODCLIENTE", "TRUE", "S", "Cliente"},
             {2, "CLIENTE", "NOME", "TRUE", "S", "Nome do Cliente"},
             {2, "CONTATOSREALIZADOS", "CODCLIENTE", "TRUE", "S", "Cliente"},
             {2, "CONTATOSREALIZADOS", "DATA", "TRUE", "S", "Data"},
             {2, "CONTATOSREALIZADOS", "ASSUNTO", "TRUE", "S", "Assunto"},
             {3, "NOTA", "SECRETO", "TRUE", "S", "Secreto"}});
    db.rows("RELACIONAMENTO", {"TABELAESQ", "CAMPOESQ", "TABELADIR", "CAMPODIR"},
            {{"NOTA", "CODCLIENTE", "CLIENTE", "CODCLIENTE"},
             {"NOTA", "CODEMPRESA", "ITEMNOTA", "CODEMPRESA"},
             {"NOTA", "NUMNOTA", "ITEMNOTA", "NUMNOTA"},
             {"CONTATOSREALIZADOS", "CODCLIENTE", "CLIENTE", "CODCLIENTE"}});
    db.insert("DICIONARIOTABELA",
              {{"NOMETABELA", "NOTA"}, {"DESCRICAO", "Notas fiscais de venda"}});
    db.insert(
        "DICIONARIOCAMPO",
        {{"NOMETABELA", "NOTA"}, {"NOMECAMPO", "VALOR"}, {"DESCRICAO", "Valor total da nota"}});

    DefinePastaLogErro(pastaLog_.path());
    // Each Define call returns the callback it replaces, kept so the destructor can reinstate it.
    // Results accumulate in resultados in the order the wizard hands them over.
    visualizaAnterior_ =
        DefineVisualizaConsulta([this](const QString& sql, const QStringList& titulos) {
            resultados << Resultado{sql, titulos};
        });
    // Each builder request is answered with the next queued reply, or with a null QString once
    // respostasAvancadas is empty. The grid check fails the test if the wizard passes any grid but
    // the fixture's.
    funcaoAnterior_ = DefineFuncaoAvancada([this](TConstrutorAvancado c, kovrel::ui::TDBGrid3D* g) {
        EXPECT_EQ(g, &grade);
        construtores << c;
        return respostasAvancadas.isEmpty() ? QString() : respostasAvancadas.takeFirst();
    });
    // The grid is bound to its dataset once, so abre only has to rename the dataset.
    grade.setDataset(&dados);
}

AssistenteFixture::~AssistenteFixture() {
    // The wizard is destroyed first, while the grid, its dataset and the installed hooks are still
    // in place.
    wizard.reset();
    grade.setDataset(nullptr);
    GradeConsulta = nullptr;
    DefineVisualizaConsulta(visualizaAnterior_);
    DefineFuncaoAvancada(funcaoAnterior_);
    DefinePastaLogErro({});
}

TfoRel& AssistenteFixture::abre(const QString& Tabela) {
    // The dataset name and GradeConsulta are set before the wizard is created, so its construction
    // already finds them. Calling abre again replaces and destroys the previous wizard.
    dados.setName(Tabela);
    GradeConsulta = &grade;
    wizard = std::make_unique<TfoRel>();
    wizard->show(); // the activation
    return *wizard;
}

// The user's actions are gestures: clicks through the window and keys to
// whatever has the focus (support/userinput.h).

void AssistenteFixture::pagina(int Indice) {
    // Clicks the centre of the tab's rectangle instead of setting the index, so the page change
    // goes through the tab bar's own event handling.
    QTabBar* abas = controle<QTabWidget>("tnFichas")->tabBar();
    kovrel::testing::click(*abas, abas->tabRect(Indice).center());
}

void AssistenteFixture::escolhe(const QString& Lista, const QString& Texto) {
    // List widgets are tried before combos of the same name. Matching is exact and case-sensitive,
    // and the first match wins. A failed ASSERT returns only from this helper, so the test carries
    // on.
    if (auto* l = wizard->findChild<QListWidget*>(Lista)) {
        const auto achados = l->findItems(Texto, Qt::MatchExactly);
        ASSERT_FALSE(achados.isEmpty()) << Texto.toStdString() << " not in " << Lista.toStdString();
        kovrel::testing::clickItem(*l, l->model()->index(l->row(achados.first()), 0));
    } else if (auto* c = wizard->findChild<QComboBox*>(Lista)) {
        kovrel::testing::chooseItem(*c, Texto);
    } else {
        ADD_FAILURE() << "no list " << Lista.toStdString();
    }
}

void AssistenteFixture::marca(const QString& Lista, const QStringList& Textos) {
    auto* l = controle<QListWidget>(Lista);
    ASSERT_NE(l, nullptr);
    // The first by a plain click, the others added with Ctrl.
    Qt::KeyboardModifiers teclas = Qt::NoModifier;
    for (const QString& t : Textos) {
        const auto achados = l->findItems(t, Qt::MatchExactly);
        ASSERT_FALSE(achados.isEmpty()) << t.toStdString() << " not in " << Lista.toStdString();
        kovrel::testing::clickItem(*l, l->model()->index(l->row(achados.first()), 0), teclas);
        teclas = Qt::ControlModifier;
    }
}

void AssistenteFixture::clica(const QString& Botao) {
    // Buttons are looked up before actions of the same name.
    if (auto* b = wizard->findChild<QAbstractButton*>(Botao))
        kovrel::testing::click(*b);
    else if (auto* a = wizard->findChild<QAction*>(Botao))
        a->trigger(); // a menu entry
    else
        ADD_FAILURE() << "no button " << Botao.toStdString();
}

void AssistenteFixture::digita(const QString& Edit, const QString& Texto) {
    auto* e = controle<QLineEdit>(Edit);
    ASSERT_NE(e, nullptr);
    // The click gives the edit focus and Ctrl+A selects its old text, so typing replaces it. An
    // empty Texto deletes the selection instead, leaving the edit empty.
    kovrel::testing::click(*e);
    kovrel::testing::pressKey(Qt::Key_A, Qt::ControlModifier);
    if (Texto.isEmpty())
        kovrel::testing::pressKey(Qt::Key_Delete);
    else
        kovrel::testing::typeText(Texto);
}

QStringList AssistenteFixture::itens(const QString& Lista) {
    QStringList r;
    if (auto* l = wizard->findChild<QListWidget*>(Lista))
        for (int i = 0; i < l->count(); ++i)
            r << l->item(i)->text();
    else if (auto* c = wizard->findChild<QComboBox*>(Lista))
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
    else
        ADD_FAILURE() << "no list " << Lista.toStdString();
    return r;
}

QString AssistenteFixture::selecionado(const QString& Lista) {
    if (auto* l = wizard->findChild<QListWidget*>(Lista)) {
        const QListWidgetItem* i = l->currentItem();
        // The current item counts only while it is also selected, so a list whose current row was
        // deselected reports an empty string.
        return i && i->isSelected() ? i->text() : QString();
    }
    if (auto* c = wizard->findChild<QComboBox*>(Lista))
        return c->currentIndex() < 0 ? QString() : c->currentText();
    ADD_FAILURE() << "no list " << Lista.toStdString();
    return {};
}

QStringList AssistenteFixture::mensagens() {
    QStringList r;
    const auto& vistas = dialogos.shown();
    // Starts at the cursor left by the previous call. For example, with 3 dialogs seen before and
    // 5 now, this call returns entries 3 and 4 and moves the cursor to 5.
    for (int i = mensagensVistas_; i < vistas.size(); ++i)
        r << vistas[i].text;
    mensagensVistas_ = static_cast<int>(vistas.size());
    return r;
}
