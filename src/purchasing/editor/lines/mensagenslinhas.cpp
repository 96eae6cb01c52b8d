/*
 * Maps warning numbers to their Portuguese texts and shows them through Mensagem under the form
 * name fOrdemCompra, with caption "FENKWin". The number goes with the text, so a translation can
 * be looked up by it. Some numbers share a text: 2 and 8 both report a supplier without items, and
 * 3 and 7 both report an item already listed.
 */
#include "purchasing/editor/lines/mensagenslinhas.h"

#include "services/uTradutor.h"
#include "ui/dialogs.h"

const QString NomeFormOrdemCompra = QStringLiteral("fOrdemCompra");

namespace {

const char* const kSemItens =
    "O fornecedor selecionado não possui nenhum item disponível. Selecione outro fornecedor ou "
    "então vá até cadastro de itens de estoque para cadastrar fornecedores para o item desejado.";

// Any number not listed gives an empty text.
const char* texto(int numero) {
    switch (numero) {
    case 2:
    case 8:
        return kSemItens;
    case 3:
    case 7:
        return "Este item já foi listado.";
    case 4:
        return "Não é possível definir itens para uma ordem de compra sem definir o fornecedor.";
    case 5:
        return "A quantidade não pode inferior a quantidade que já foi faturada ou recebida.";
    case 6:
        return "Antes de selecionar um item é necessário selecionar o fornecedor!";
    case 26:
        return "Não é possível excluir um item que já foi faturado ou remetido!";
    case 27:
        return "Este serviço já foi listado.";
    case 28:
        return "O fornecedor selecionado não possui nenhuma etapa disponível. Selecione outro "
               "fornecedor ou então vá até cadastro de etapa para cadastrar fornecedores para a "
               "etapa desejada.";
    case 29:
        return "Não é possível selecionar um item sem antes selecionar o fornecedor do item";
    case 49:
        return "Não existem Itens para acessar a conciliação!";
    default:
        return "";
    }
}

} // namespace

void MensagemLinhas(int Numero) {
    // fromUtf8 because the literals hold accented characters.
    Mensagem(NomeFormOrdemCompra, QString::fromUtf8(texto(Numero)), kovrel::ui::MsgDlgType::Warning,
             QStringLiteral("FENKWin"), Numero);
}

bool ConfirmaExclusaoLinha() {
    // Only mrYes counts as confirmation. Any other answer or a closed dialog gives false.
    return Confirma(NomeFormOrdemCompra, QStringLiteral("FENKWin"),
                    QStringLiteral("Deseja realmente excluir o item selecionado?"),
                    59) == kovrel::ui::mrYes;
}
