#include "query/model/compilatexto.h"

#include "query/model/caracteres.h"
#include "query/model/clausula.h"
#include "query/model/compilaupper.h"
#include "query/model/dicionario.h"
#include "query/model/listas.h"

#include <vector>

namespace {

const char16_t* const meses[] = {u"jan", u"feb", u"mar", u"apr", u"may", u"jun",
                                 u"jul", u"aug", u"sep", u"oct", u"nov", u"dec"};

// ASCII letters compare ignoring case; any other character must be equal.
bool mesmaLetra(QChar a, QChar b) {
    if (EhLetra(a) && EhLetra(b))
        return a.toLower() == b.toLower();
    return a == b;
}

class Compilador {
public:
    Compilador(const QString& texto, QStringList& tabelas, const TBuscaTipoCampo* tipos)
        : s_(texto), n_(static_cast<int>(texto.size())), tabelas_(tabelas), tipos_(tipos) {}

    QString compila() {
        int i = 0;
        while (i < n_)
            i = visita(i);
        return r_;
    }

private:
    QChar at(int i) const { return i >= 0 && i < n_ ? s_[i] : QChar(); }

    // `palavra` at i, with a blank right before and right after it.
    bool palavraEntreBrancos(int i, QStringView palavra) const {
        const int fim = i + static_cast<int>(palavra.size());
        if (i < 1 || at(i - 1) != u' ' || fim >= n_ || s_[fim] != u' ')
            return false;
        for (int k = 0; k < palavra.size(); ++k)
            if (!mesmaLetra(s_[i + k], palavra[k]))
                return false;
        return true;
    }

    // The next non-blank characters after i are VAZIO and a blank.
    bool seguidoDeVazio(int i) const {
        int k = i + 1;
        while (k < n_ && s_[k] == u' ')
            ++k;
        if (k + 5 >= n_ || s_[k + 5] != u' ')
            return false;
        return s_.mid(k, 5).compare(QLatin1String("VAZIO"), Qt::CaseInsensitive) == 0;
    }

    int visita(int i) {
        const QChar c = s_[i];
        if (c == u' ') {
            r_ += c;
            return i + 1;
        }
        if (c == u'"')
            return valor(i);

        struct Palavra {
            QStringView texto;
            int inicio; // least 0-based position
            const char* sql;
        };
        static const Palavra palavras[] = {
            {u"E", 1, " and "},       {u"OU", 1, " or "},      {u"NÃO", 2, " not "},
            {u"CONTÉM", 2, " like "}, {u"VAZIO", 2, " null "},
        };
        for (const Palavra& p : palavras) {
            if (i >= p.inicio && palavraEntreBrancos(i, p.texto)) {
                r_ += QLatin1String(p.sql);
                const int branco = i + static_cast<int>(p.texto.size());
                // The blank after CONTÉM is consumed; after the others it is copied.
                if (p.texto == u"CONTÉM")
                    return branco + 1;
                r_ += u' ';
                return branco + 1;
            }
        }
        if (simbolo(i))
            return i + 1;
        if (const int fim = numero(i); fim > i)
            return fim;
        outro(i);
        return i + 1;
    }

    // Accented letters too: "MÊS1" is a name, not a figure after "Ê".
    bool parteDeNome(int i) const {
        return i >= 0 && i < n_ && (s_[i].isLetterOrNumber() || s_[i] == u'_');
    }

    // A "(" right after a name opens an argument list (a call, an IN
    // list); after a keyword of a condition or a clause (the WHERE ( that
    // encloses the filter, E (, NOT () or anything else it groups an
    // expression. An aggregate takes one argument, so in it no comma
    // separates.
    bool abreArgumentos(int i) const {
        int fim = i - 1;
        while (fim >= 0 && s_[fim] == u' ')
            --fim;
        int inicio = fim + 1;
        while (inicio > 0 && (s_[inicio - 1].isLetterOrNumber() || s_[inicio - 1] == u'_'))
            --inicio;
        if (inicio > fim)
            return false;
        static const QStringList palavrasChave{
            "AND",    "OR",       "NOT", "WHERE",   "HAVING", "SELECT", "WHEN", "THEN", "ELSE",
            "CASE",   "LIKE",     "IS",  "BETWEEN", "ON",     "BY",     "E",    "OU",   "NÃO",
            "CONTÉM", "DISTINCT", "SUM", "AVG",     "MIN",    "MAX",    "COUNT"};
        return !palavrasChave.contains(s_.mid(inicio, fim - inicio + 1), Qt::CaseInsensitive);
    }

    bool simbolo(int i) {
        const QChar c = s_[i];
        switch (c.unicode()) {
        case u'(':
            chamadas_.push_back(abreArgumentos(i));
            r_ += QLatin1String(" ( ");
            return true;
        case u')':
            if (!chamadas_.empty())
                chamadas_.pop_back();
            r_ += QLatin1String(" ) ");
            return true;
        case u'+':
            r_ += QLatin1String(" + ");
            return true;
        case u',':
            r_ += QLatin1String(" , ");
            return true;
        case u'*':
        case u'-':
            r_ += c;
            return true;
        case u'/':
            if (i <= 2 || n_ - i - 1 < 6) {
                r_ += QLatin1String(" / ");
                return true;
            }
            return false;
        case u'<':
            r_ += QLatin1String(" <");
            return true;
        case u'=':
            if (i <= 1)
                return true; // dropped
            if (at(i - 1) == u'<' || at(i - 1) == u'>')
                r_ += QLatin1String("= ");
            else if (seguidoDeVazio(i))
                r_ += QLatin1String(" is ");
            else
                r_ += QLatin1String(" = ");
            return true;
        case u'>':
            if (at(i - 1) == u'<') {
                if (seguidoDeVazio(i)) {
                    r_.chop(1);
                    r_ += QLatin1String(" is not ");
                } else {
                    r_ += QLatin1String("> ");
                }
            } else {
                r_ += QLatin1String(" >");
            }
            return true;
        default:
            return false;
        }
    }

    // A figure typed by hand, from i, wherever it stands: after an
    // operator, first in a computed column or a condition, after a "(",
    // BETWEEN or a keyword. Its decimal comma must not split it in two,
    // and separators that could mean another value are refused
    // (NumeroSql). Inside an argument list the comma separates the
    // arguments ("ROUND(NOTA.VALOR / 100,2)"), so there the figure ends
    // before it; the generator's own lists put a blank after theirs.
    // Returns the position after the figure, or i when this is not a
    // figure or it has no separator.
    int numero(int i) {
        if (!EhDigito(s_[i]) || parteDeNome(i - 1) ||
            (i > 0 && (s_[i - 1] == u'.' || s_[i - 1] == u',')))
            return i;
        const bool virgula = chamadas_.empty() || !chamadas_.back();
        int fim = i;
        while (fim < n_ && (EhDigito(s_[fim]) || s_[fim] == u'.' || (virgula && s_[fim] == u',')))
            ++fim;
        while (!EhDigito(s_[fim - 1]))
            --fim;
        const QString texto = s_.mid(i, fim - i);
        if (!texto.contains(u',') && !texto.contains(u'.'))
            return i;
        r_ += NumeroSql(texto);
        return fim;
    }

    // Letters, digits and the rest are copied; a "." followed by two
    // characters that are not "." ends a table name.
    void outro(int i) {
        const QChar c = s_[i];
        if (c == u'.' && n_ - i - 1 >= 2 && s_[i + 1] != u'.' && s_[i + 2] != u'.') {
            int k = i;
            while (k > 0 && (EhLetra(s_[k - 1]) || EhDigito(s_[k - 1]) || s_[k - 1] == u'_'))
                --k;
            if (k < i && !EhDigito(s_[k]))
                tabelas_ << s_.mid(k, i - k);
        }
        r_ += c;
    }

    // A double-quoted value from i: the SQL string literal (a doubled
    // double quote is one quote of the value), or a bare number when it is
    // a number compared with a numeric column. Returns the position after
    // the closing quote; a value without one runs to the end and its
    // literal stays open, as typed.
    int valor(int i) {
        const int fecha = FimDoValor(s_, i);
        const int fim = fecha < 0 ? n_ : fecha;
        QString v = s_.mid(i + 1, fim - i - 1);
        v.replace(QStringLiteral("\"\""), QStringLiteral("\""));
        if (fecha >= 0 && !ehData(v) && pareceNumero(v) && colunaNumerica(i)) {
            r_ += NumeroSql(v);
            return fecha + 1;
        }
        r_ += u'\'';
        if (fecha >= 0 && ehData(v)) {
            data(v);
        } else {
            QStringView meio(v);
            const bool inicio = meio.startsWith(u"...");
            if (inicio)
                meio = meio.mid(3);
            const bool fimCuringa = fecha >= 0 && meio.endsWith(u"...");
            if (fimCuringa)
                meio.chop(3);
            if (inicio)
                r_ += u'%';
            for (QChar c : meio) {
                r_ += c;
                if (c == u'\'')
                    r_ += c;
            }
            if (fimCuringa)
                r_ += u'%';
        }
        if (fecha < 0)
            return n_;
        r_ += u'\'';
        return fecha + 1;
    }

    // Digits with separators and an optional sign: a number or an
    // ambiguous one, never a text.
    static bool pareceNumero(const QString& v) {
        const QString t = v.trimmed();
        if (t.isEmpty() || !(EhDigito(t[0]) || t[0] == u'-' || t[0] == u'+'))
            return false;
        for (qsizetype k = 1; k < t.size(); ++k)
            if (!EhDigito(t[k]) && t[k] != u',' && t[k] != u'.')
                return false;
        return EhDigito(t.back());
    }

    // The nearest table.column before the quote at i has a numeric type.
    bool colunaNumerica(int i) const {
        if (!tipos_)
            return false;
        const TTabelaCampo tc = TabelaCampoAntes(s_, i);
        return tc.inicio >= 0 && EhTipoNumerico((*tipos_)(tc.tabela, tc.campo));
    }

    static bool ehData(const QString& v) {
        if (v.size() != 10 || v[2] != u'/' || v[5] != u'/')
            return false;
        for (int k : {0, 1, 3, 4, 6, 7, 8, 9})
            if (!EhDigito(v[k]))
                return false;
        return true;
    }

    // dd/mm/yyyy -> dd-mon-yyyy; a month outside 1..12 has no name.
    void data(const QString& v) {
        const int mes = v.mid(3, 2).toInt();
        r_ += v.left(2);
        r_ += u'-';
        if (mes >= 1 && mes <= 12)
            r_ += QStringView(meses[mes - 1]);
        r_ += u'-';
        r_ += v.mid(6, 4);
    }

    const QString& s_;
    const int n_;
    QStringList& tabelas_;
    const TBuscaTipoCampo* tipos_;
    QString r_;
    std::vector<bool> chamadas_; // per open "(": whether it opens an argument list
};

} // namespace

QString CompilaTexto(const QString& Texto, QStringList& Tabelas,
                     const TBuscaTipoCampo& TipoDoCampo) {
    return Compilador(Texto, Tabelas, TipoDoCampo ? &TipoDoCampo : nullptr).compila();
}

void CompilaTexto(const QString& Texto, QString& Sql) {
    const TBuscaTipoCampo tipos = [](const QString& Tabela, const QString& Campo) {
        return TipoCampo(Tabela, Campo);
    };
    Sql = CompilaTexto(Texto, ListaTabelasConsulta, tipos);
}
