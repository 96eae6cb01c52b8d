/*
 * Looks up translated texts in table TRADUTOR and applies them to a form. TraduzTexto and
 * TraduzForm each ask IdiomaPadrao for the company's language first, then run their own query.
 * Every DatabaseError is swallowed, so the default or designed text stays. TraduzForm loads all of
 * a form's rows into a TextosDoForm keyed by upper-case OBJETO. It then walks the form's
 * components, retitling plain ones by name, and grid columns and radio items by keys of the form
 * name[i].
 */
#include "services/uTradutor.h"

#include "db/common/errors.h"
#include "db/query.h"
#include "report/report.h"
#include "services/estadoerp.h"
#include "services/texttrim.h"
#include "text/format.h"
#include "ui/components.h"
#include "ui/dbgrid.h"
#include "ui/radiogroup.h"

#include <QHash>
#include <QWidget>

namespace {

using kovrel::db::DatabaseError;
using kovrel::db::Query;

const QString kIdiomaPadrao = QStringLiteral("PT-BR");

// The texts of one form: the first row of each OBJETO, ignoring case.
class TextosDoForm {
public:
    // Only the first row for a key is kept, and TraduzForm reads rows ordered by OBJETO. So two
    // OBJETOs that differ only in case resolve to the one that sorts first.
    void adiciona(const QString& objeto, const QString& texto) {
        const QString chave = objeto.toUpper();
        if (!textos_.contains(chave))
            textos_.insert(chave, {objeto, texto});
    }
    bool vazio() const { return textos_.isEmpty(); }
    // The row's OBJETO and text for a key; false when there is none.
    bool procura(const QString& chave, QString& objeto, QString& texto) const {
        // The key is upper-cased like the stored ones, so 'btnOk' finds a row stored as 'BTNOK'.
        // The row's original OBJETO is handed back for callers that parse it.
        const auto it = textos_.constFind(chave.toUpper());
        if (it == textos_.cend())
            return false;
        objeto = it->first;
        texto = it->second;
        return true;
    }

private:
    QHash<QString, std::pair<QString, QString>> textos_;
};

// The number between "[" and "]" of a row's OBJETO.
int indiceEntreColchetes(const QString& objeto) {
    // Takes the text between the first '[' and the first ']'. For 'grdItens[3]', abre is 8 and
    // fecha is 10, so mid(9, 1) gives '3' and the result is 3. Conversion is left to strToInt, so
    // a non-integer inside the brackets raises.
    const qsizetype abre = objeto.indexOf(u'[');
    const qsizetype fecha = objeto.indexOf(u']');
    return kovrel::text::strToInt(objeto.mid(abre + 1, fecha - abre - 1));
}

QString chaveIndexada(const QString& nome, int i) {
    return nome + u'[' + QString::number(i) + u']';
}

void traduzTitulo(QObject* componente, const TextosDoForm& textos) {
    QString objeto, texto;
    if (textos.procura(componente->objectName(), objeto, texto))
        kovrel::ui::setComponentCaption(componente, texto);
}

// Each column position i is looked up as gridName[i]. The matched row's bracketed number equals i,
// since the keys match ignoring case, and it picks the column to retitle.
void traduzGrade(kovrel::ui::TDBGrid3D& grade, const TextosDoForm& textos) {
    const int colunas = grade.columnCount();
    for (int i = 0; i < colunas; ++i) {
        QString objeto, texto;
        if (textos.procura(chaveIndexada(grade.objectName(), i), objeto, texto))
            grade.setColumnTitle(indiceEntreColchetes(objeto), texto);
    }
}

// The group's own caption is looked up by the group's name first, then each item by groupName[i],
// as for grid columns.
void traduzGrupo(kovrel::ui::RadioGroup& grupo, const TextosDoForm& textos) {
    traduzTitulo(&grupo, textos);
    const int itens = grupo.count();
    for (int i = 0; i < itens; ++i) {
        QString objeto, texto;
        if (textos.procura(chaveIndexada(grupo.objectName(), i), objeto, texto))
            grupo.setItemText(indiceEntreColchetes(objeto), texto);
    }
}

// Only Label controls of each band are retitled, keyed by the label's name; other control types
// are skipped.
void traduzRelatorio(kovrel::report::Report& relatorio, const TextosDoForm& textos) {
    for (const auto& banda : relatorio.bands())
        for (const auto& controle : banda->controls())
            if (auto* rotulo = dynamic_cast<kovrel::report::Label*>(controle.get())) {
                QString objeto, texto;
                if (textos.procura(rotulo->name(), objeto, texto))
                    rotulo->setText(texto);
            }
}

} // namespace

// The company code is 0 when no company is logged in. A missing row, an empty value or a
// DatabaseError all leave 'PT-BR'; other exception types are not caught here.
QString TTradutor::IdiomaPadrao() const {
    QString idioma = kIdiomaPadrao;
    try {
        Query q;
        q.setDatabaseName(NomeBanco);
        q.setSql(QStringLiteral("Select valor from configgeral where upper(variavel) = "
                                "upper('Idiomapadrao') and codEmpresa = :xCodEmpresa"));
        q.paramByName(QStringLiteral("xCodEmpresa"))
            .setAsInteger(EmpresaLogada ? EmpresaLogada->CodEmpresa : 0);
        q.open();
        if (!q.isEmpty()) {
            const QString valor = q.field(0)->asString();
            if (!valor.isEmpty())
                idioma = valor;
        }
    } catch (const DatabaseError&) {
        // The default language stands.
    }
    return idioma;
}

// Each call runs two queries: IdiomaPadrao, then the lookup of (Pai, Objeto, language), all
// compared case-insensitively.
QString TTradutor::TraduzTexto(const QString& Pai, const QString& Objeto,
                               const QString& Default) const {
    try {
        const QString idioma = IdiomaPadrao();
        Query q;
        q.setDatabaseName(NomeBanco);
        q.setSql(QStringLiteral("SELECT Traducao\n"
                                "FROM   TRADUTOR\n"
                                "WHERE  Upper(PAI) = Upper(:pai)\n"
                                "AND    Upper(OBJETO) = Upper(:objeto)\n"
                                "AND    Upper(IDIOMA) = Upper(:idioma)"));
        q.paramByName(QStringLiteral("pai")).setAsString(Pai);
        q.paramByName(QStringLiteral("objeto")).setAsString(Objeto);
        q.paramByName(QStringLiteral("idioma")).setAsString(idioma);
        q.open();
        if (q.isEmpty())
            return Default;
        const QString traducao = q.field(0)->asString();
        // Blankness is judged on the trimmed text, but a non-blank translation comes back
        // untrimmed. For example, '  ' gives Default, while ' Sim ' is returned as ' Sim '.
        return delphiTrim(traducao).isEmpty() ? Default : traducao;
    } catch (const DatabaseError&) {
        return Default;
    }
}

void TTradutor::TraduzForm(QWidget& Form) const {
    TextosDoForm textos;
    try {
        const QString idioma = IdiomaPadrao();
        Query q;
        q.setDatabaseName(NomeBanco);
        // Each row already carries the text to apply: TRADUCAO, or TEXTO when TRADUCAO is empty.
        q.setSql(QStringLiteral("Select decode(traducao, '', texto, traducao) texto, objeto\n"
                                "FROM   TRADUTOR\n"
                                "WHERE  Upper(PAI) = Upper(:pai)\n"
                                "AND    Upper(IDIOMA) = Upper(:idioma)\n"
                                "ORDER  BY Objeto"));
        q.paramByName(QStringLiteral("pai")).setAsString(Form.objectName());
        q.paramByName(QStringLiteral("idioma")).setAsString(idioma);
        q.open();
        for (q.first(); !q.eof(); q.next())
            textos.adiciona(q.fieldByName(QStringLiteral("OBJETO"))->asString(),
                            q.fieldByName(QStringLiteral("TEXTO"))->asString());
    } catch (const DatabaseError&) {
        // The return comes before any widget is touched. So a query that fails midway leaves the
        // whole form with its designed texts, even for rows already read.
        return; // the form keeps its designed texts
    }
    if (textos.vazio())
        return;

    QString objeto, texto;
    // The window title is keyed by the form name itself, the same value used as PAI.
    if (textos.procura(Form.objectName(), objeto, texto))
        Form.setWindowTitle(texto);

    using kovrel::ui::ComponentKind;
    for (const kovrel::ui::Component& c : kovrel::ui::formComponents(Form)) {
        // The kind reported by formComponents decides the cast. The kinds grouped under
        // traduzTitulo only need a caption set, and Other is ignored.
        switch (c.kind) {
        case ComponentKind::Label:
        case ComponentKind::Button:
        case ComponentKind::MenuItem:
        case ComponentKind::Container:
            traduzTitulo(c.object, textos);
            break;
        case ComponentKind::DataGrid:
            traduzGrade(*qobject_cast<kovrel::ui::TDBGrid3D*>(c.object), textos);
            break;
        case ComponentKind::RadioGroup:
            traduzGrupo(*qobject_cast<kovrel::ui::RadioGroup*>(c.object), textos);
            break;
        case ComponentKind::Other:
            break;
        }
    }
    // Report labels are retitled only for forms that also derive from TFormComRelatorio and return
    // a non-null report.
    if (auto* comRelatorio = dynamic_cast<TFormComRelatorio*>(&Form))
        if (kovrel::report::Report* relatorio = comRelatorio->RelatorioDoForm())
            traduzRelatorio(*relatorio, textos);
}
