#include "reportdesigner/builder/agregados.h"

#include "db/dataset.h"
#include "db/value.h"
#include "reportdesigner/template/QReport.h"
#include "text/exception.h"
#include "text/format.h"

#include <algorithm>

using kovrel::report::Label;

TAcumuladores AcumuladoresTotalGeral;
TAcumuladores AcumuladoresSubTotal;
TAcumuladores AcumuladoresSubSubTotal;
bool ZeradoSubTotal = false;
bool ZeradoSubSubTotal = false;
std::vector<TFormatoColuna> FormatosColunas;
bool SeparadorMilharConfig = true;
int CasasDecimaisConfig = 2;

void TAcumuladores::Zera() {
    std::fill(Valores.begin(), Valores.end(), 0.0);
    std::fill(Somas.begin(), Somas.end(), kovrel::db::oracle::DecimalSum{});
    std::fill(Iniciados.begin(), Iniciados.end(), false);
}

void TAcumuladores::Garante(int Posicao) {
    const size_t n = size_t(std::max(Posicao, 0)) + 1;
    if (Valores.size() < n) {
        Valores.resize(n, 0.0);
        Somas.resize(n);
        Iniciados.resize(n, false);
    }
}

void TAcumuladores::Soma(int Posicao, double Valor) {
    Somas[size_t(Posicao)].add(kovrel::db::oracle::Number::of(Valor));
}

double TAcumuladores::Soma(int Posicao) const {
    return Somas[size_t(Posicao)].total().value();
}

void ZeraTotal() {
    AcumuladoresTotalGeral.Zera();
    ZeradoTotalGeral = true;
}

void ZeraSubTotal() {
    AcumuladoresSubTotal.Zera();
    ZeradoSubTotal = true;
}

void ZeraSubSubTotal() {
    AcumuladoresSubSubTotal.Zera();
    ZeradoSubSubTotal = true;
}

void ReiniciaSomaTotal() {
    if (ManipuladorTotalGeral && ManipuladorTotalGeral->Funcao == TFuncaoAgregada::Soma)
        std::fill(AcumuladoresTotalGeral.Somas.begin(), AcumuladoresTotalGeral.Somas.end(),
                  kovrel::db::oracle::DecimalSum{});
}

double RetiraSeparadorMilhar(const QString& Texto) {
    QString numero = Texto;
    return kovrel::text::strToFloat(numero.remove(u'.'));
}

namespace {

// What a step knows of the handler it runs in.
struct TRegras {
    bool MediaSubTotal; // rule 1 ("%8.2f") first
    bool SomaSemGeral;  // SomaTotal, SomaSubTotal: unchecked entries change nothing
};

// Where a step's result comes from: its own value (a count, a minimum, a
// maximum), the level's decimal sum, or that sum over the level's count.
enum class TOrigem { Valor, Soma, Media };

// The text a label is to show, kept as the result that writes it: the
// label takes it when its band prints, so a run formats and measures each
// label once per group instead of once per record, and totals a decimal
// sum only then.
struct TPendente {
    bool Tem = false;
    bool Contagem = false;
    bool PulaRegra2 = false;
    TRegras Regras{false, false};
    double Resultado = 0;
    TOrigem Origem = TOrigem::Valor;

    double Valor(const TAcumuladores& a, int p) const {
        switch (Origem) {
        case TOrigem::Soma:
            return a.Soma(p);
        case TOrigem::Media:
            // A level without a value yet shows 0, as its other functions do.
            return a.Valores[size_t(p)] > 0 ? a.Soma(p) / a.Valores[size_t(p)] : 0.0;
        case TOrigem::Valor:
            break;
        }
        return Resultado;
    }
};

struct TPendentes {
    std::vector<TPendente> Posicoes;
    TPendente& operator[](int p) {
        if (size_t(p) >= Posicoes.size())
            Posicoes.resize(size_t(p) + 1);
        return Posicoes[size_t(p)];
    }
};

TPendentes PendentesTotalGeral;
TPendentes PendentesSubTotal;
TPendentes PendentesSubSubTotal;

// The query's field of each position, found at a run's first record.
std::vector<const kovrel::db::Field*> CamposDaExecucao;

// One level a handler works on.
struct TNivel {
    TControlesColuna<Label>& Rotulos;
    TAcumuladores& Acumuladores;
    TPendentes& Pendentes;
    bool TotalGeral;
};

TNivel Nivel(TNivelAgregado Qual, bool Segundo) {
    if (Qual == TNivelAgregado::TotalGeral)
        return {LabelsTotalGeral, AcumuladoresTotalGeral, PendentesTotalGeral, true};
    if (Segundo)
        return {LabelsSubSubTotal, AcumuladoresSubSubTotal, PendentesSubSubTotal, false};
    return {LabelsSubTotal, AcumuladoresSubTotal, PendentesSubTotal, false};
}

QString Fixo(double Valor, int Casas, bool Milhar) {
    return kovrel::text::format(Milhar ? QStringLiteral("%*.*n") : QStringLiteral("%*.*f"),
                                {qint64(8), qint64(Casas), Valor});
}

// The label's text for a result: rule 1, rule 2 by the column's type (an
// integer column shows its value in general format unless rule 1 wrote),
// then rule 3 by the number-format entries named after the column. Nothing
// when no rule writes.
std::optional<QString> TextoRotulo(double r, const TFormatoColuna& Formato, const TRegras& Regras,
                                   bool PulaRegra2) {
    std::optional<QString> texto;
    if (Regras.MediaSubTotal)
        texto = Fixo(r, 2, false);
    if (!PulaRegra2) {
        if (Formato.Moeda)
            texto = Fixo(r, 2, false);
        else if (Formato.Real || !Regras.MediaSubTotal)
            texto = kovrel::text::floatToStr(r);
    }
    for (const bool marcada : Formato.Entradas) {
        if (marcada)
            texto = Fixo(r, std::max(CasasDecimaisConfig, 0), SeparadorMilharConfig);
        else if (!Formato.Moeda && !Regras.SomaSemGeral)
            texto = kovrel::text::floatToStr(r);
    }
    return texto;
}

// Whether TextoRotulo writes anything, without formatting.
bool EscreveAlgo(const TFormatoColuna& Formato, const TRegras& Regras, bool PulaRegra2) {
    if (Regras.MediaSubTotal || !PulaRegra2)
        return true;
    for (const bool marcada : Formato.Entradas)
        if (marcada || (!Formato.Moeda && !Regras.SomaSemGeral))
            return true;
    return false;
}

// A record's value at one position, read once for every level: null, a
// number, or a text that is no number (which the functions other than
// CONTAGEM leave out).
struct TValor {
    bool Nulo = false;
    bool Numero = false;
    double v = 0;
    TValor() = default;
    explicit TValor(const QVariant& Valor) : Nulo(kovrel::db::isNullValue(Valor)), Numero(Nulo) {
        if (Nulo)
            return;
        try {
            v = kovrel::db::valueAsFloat(Valor);
            Numero = true;
        } catch (const kovrel::EConvertError&) {
        }
    }
};

// The values the handlers read, per position, with the record each was
// read on: the grand total's handler runs before a record prints and the
// sub-totals' after it, and the second one reads them from here.
struct TValoresLidos {
    std::vector<kovrel::db::Bookmark> Registros;
    std::vector<TValor> Valores;
    const TValor& Le(int p, const kovrel::db::Field& Campo, kovrel::db::Bookmark Registro) {
        const size_t i = size_t(p);
        if (Registros.size() <= i) {
            Registros.resize(i + 1, -1);
            Valores.resize(i + 1);
        }
        if (Registros[i] != Registro || Registro < 0) {
            Valores[i] = TValor(Campo.value());
            Registros[i] = Registro;
        }
        return Valores[i];
    }
    void Esquece() {
        Registros.clear();
        Valores.clear();
    }
};
TValoresLidos ValoresLidos;

// One position of one level on the current record; true when the record
// had a value there.
bool Passo(const TNivel& n, TFuncaoAgregada Funcao, int p, const TValor& Valor,
           const TFormatoColuna& Formato, const TRegras& Regras) {
    TAcumuladores& a = n.Acumuladores;
    a.Garante(p);
    const bool nulo = Valor.Nulo;
    const size_t i = size_t(p);
    if (Funcao == TFuncaoAgregada::Conta) {
        a.Valores[i] += 1;
        TPendente& pendente = n.Pendentes[p];
        pendente.Tem = pendente.Contagem = true;
        pendente.Resultado = a.Valores[i];
        return !nulo;
    }
    // The label keeps its text; the run goes on.
    if (!Valor.Numero)
        return false;
    const double v = Valor.v;
    double r = 0;
    TOrigem origem = TOrigem::Valor;
    switch (Funcao) {
    case TFuncaoAgregada::Soma:
        if (!nulo)
            a.Soma(p, v);
        origem = TOrigem::Soma;
        break;
    case TFuncaoAgregada::Media:
        if (!nulo) {
            a.Valores[i] += 1;
            a.Soma(p, v);
        }
        origem = TOrigem::Media;
        break;
    case TFuncaoAgregada::Minimo:
    case TFuncaoAgregada::Maximo:
        if (!nulo) {
            const bool menor = Funcao == TFuncaoAgregada::Minimo;
            if (!a.Iniciados[i] || (menor ? v < a.Valores[i] : v > a.Valores[i]))
                a.Valores[i] = v;
            a.Iniciados[i] = true;
        }
        r = a.Valores[i];
        break;
    case TFuncaoAgregada::Conta:
        break;
    }
    const bool pula = nulo && n.TotalGeral;
    if (EscreveAlgo(Formato, Regras, pula)) {
        TPendente& pendente = n.Pendentes[p];
        pendente = TPendente{true, false, pula, Regras, r, origem};
    }
    return !nulo;
}

} // namespace

void EscreveRotulos(TNivelAgregado Qual, bool Segundo) {
    const TNivel n = Nivel(Qual, Segundo);
    for (int p = 0; p < int(n.Pendentes.Posicoes.size()); ++p) {
        TPendente& pendente = n.Pendentes.Posicoes[size_t(p)];
        Label* rotulo = n.Rotulos[p];
        if (!pendente.Tem || !rotulo || size_t(p - 1) >= FormatosColunas.size())
            continue;
        pendente.Tem = false;
        const std::optional<QString> texto =
            pendente.Contagem
                ? kovrel::text::floatToStr(pendente.Resultado)
                : TextoRotulo(pendente.Valor(n.Acumuladores, p), FormatosColunas[size_t(p - 1)],
                              pendente.Regras, pendente.PulaRegra2);
        if (texto)
            rotulo->setText(*texto);
    }
}

void DescartaRotulosPendentes() {
    for (TPendentes* p : {&PendentesTotalGeral, &PendentesSubTotal, &PendentesSubSubTotal})
        p->Posicoes.clear();
    CamposDaExecucao.clear();
    ValoresLidos.Esquece();
}

void ExecutaManipulador(const TManipuladorAgregado& m) {
    if (!foQR)
        return;
    TfoQR& qr = *foQR;
    const bool doisNiveis = m.Nivel == TNivelAgregado::SubSubTotal;
    if (m.Nivel != TNivelAgregado::TotalGeral)
        qr.qrbandSubTot1->setHeight(qr.qrlTextoSubTot1->height() + 4);
    if (doisNiveis)
        qr.qrbandSubTot2->setHeight(qr.qrlTextoSubTot2->height() + 4);

    const TNivel primeiro = Nivel(m.Nivel, false);
    const TNivel segundo = Nivel(m.Nivel, true);
    const TRegras regras1{m.Nivel == TNivelAgregado::SubTotal && m.Funcao == TFuncaoAgregada::Media,
                          m.Nivel != TNivelAgregado::SubSubTotal &&
                              m.Funcao == TFuncaoAgregada::Soma};
    const TRegras regras2{false, false};
    if (primeiro.TotalGeral && m.Funcao == TFuncaoAgregada::Conta && ZeradoTotalGeral) {
        std::fill(primeiro.Acumuladores.Valores.begin(), primeiro.Acumuladores.Valores.end(), 0.0);
        ZeradoTotalGeral = false;
    }

    bool comValor = false;
    const kovrel::db::Bookmark registro = qr.qConsulta.bookmark();
    const int ultima =
        std::max(primeiro.Rotulos.Ultima(), doisNiveis ? segundo.Rotulos.Ultima() : 0);
    if (CamposDaExecucao.size() < size_t(ultima) + 1)
        CamposDaExecucao.resize(size_t(ultima) + 1, nullptr);
    const auto passo = [&](const TNivel& n, TFuncaoAgregada f, int p, const TValor& valor,
                           const TRegras& regras) {
        comValor = Passo(n, f, p, valor, FormatosColunas[size_t(p - 1)], regras) || comValor;
    };
    for (int p = 1; p <= ultima; ++p) {
        const bool noPrimeiro = primeiro.Rotulos[p];
        const bool noSegundo = doisNiveis && segundo.Rotulos[p];
        if ((!noPrimeiro && !noSegundo) || size_t(p - 1) >= FormatosColunas.size())
            continue;
        const kovrel::db::Field*& campo = CamposDaExecucao[size_t(p)];
        // A field the query lacks ends the run.
        if (!campo)
            campo = qr.qConsulta.fieldByName(FormatosColunas[size_t(p - 1)].Campo);
        const TValor& valor = ValoresLidos.Le(p, *campo, registro);
        if (noPrimeiro)
            passo(primeiro, m.Funcao, p, valor, regras1);
        if (noSegundo)
            passo(segundo, m.Funcao2, p, valor, regras2);
    }

    const auto minMax = [](TFuncaoAgregada f) {
        return f == TFuncaoAgregada::Minimo || f == TFuncaoAgregada::Maximo;
    };
    if (primeiro.TotalGeral) {
        if (minMax(m.Funcao) && comValor)
            ZeradoTotalGeral = false;
        return;
    }
    if (minMax(m.Funcao))
        ZeradoSubTotal = false;
    if (doisNiveis && minMax(m.Funcao2))
        ZeradoSubSubTotal = false;
}
