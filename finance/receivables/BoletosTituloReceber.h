// The boleto operations of one receivable title (the editor's tab "Boleto"), without a
// screen: what the title's state allows ("Atualizar" generates or generates again while
// nothing was received and the value is the original one; "Substituir" needs a boleto, no
// receipt and the bank-withdrawal instruction; "Complementar" a boleto, receipts and the
// withdrawal instruction), the stored boletos of the title, and the e-mail of its newest
// boleto, queued as a notification (TORKA.NOTIFICACAO) with the client's placeholders and
// the PDF attached. A refusal raises ETituloRecusado with the system's message and box; a
// refusal that shows nothing raises EAbort.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

#include <QString>

#include <memory>

class QWidget;

namespace torka::notificacao {
class TEntidade;
}

namespace torka::receivables {

struct SituacaoBoletoTitulo {
    int boletos = 0;                 // rows of TORKA_FIN.TITULO_RECEBER_BOLETO
    bool especiePlugBoleto = false;  // the collection kind has a registration agreement
    bool historicoRecebimento = false;
    bool valorModificado = false;    // a value-changing instruction after a boleto
    bool retiradaBanco = false;      // the bank-withdrawal instruction
    double valorAtualizado = 0;
    QString instrucaoCancelamento;   // the company's withdrawal instruction
};

// Reads what the operations decide on.
SituacaoBoletoTitulo LeSituacaoBoleto(double titulo);

// The refusals of each operation, in their order.
void ConfereAtualizacao(const SituacaoBoletoTitulo& s);
void ConfereComplemento(const SituacaoBoletoTitulo& s);
void ConfereSubstituicao(const SituacaoBoletoTitulo& s);

// What keeps a marked title of the list's boleto run from its boleto, as the inconsistency
// recorded for it; empty when it goes on. semBoleto: the title has no boleto yet (it is
// generated), else its stored one is shown or printed. A title with receipt history or a
// changed value gets its inconsistency like any other; the run goes on with the others.
QString ProblemaBoletoLote(double titulo, bool semBoleto, bool* erroHomologacao = nullptr);

// The stored boletos of a title, newest first (qryTituloReceberBoleto).
class BoletosDoTitulo {
public:
    BoletosDoTitulo();
    db::Query qryTituloReceberBoleto{QStringLiteral("Data_Base")};
    db::DataSource dsTituloReceberBoleto{&qryTituloReceberBoleto};
    void Abre(double titulo);
};

// The e-mail of the title's newest boleto: the client's entity with its placeholders and,
// when the company sends boletos by e-mail, its automatic text.
struct EnvioBoleto {
    std::shared_ptr<notificacao::TEntidade> entidade;  // null: no such title
    double empresa = 0;
    bool textoAutomatico = false;
    QString assunto, mensagem;
};
EnvioBoleto PreparaEnvioBoleto(double titulo, const QString& nomeArquivo);

// "Envia": the newest boleto written to a private file under its cleaned name, the
// notification form (process 1, the attachment, the automatic text) shown over owner,
// and the file removed afterwards. Returns whether the form queued the e-mail (false too
// when the title has no boleto).
bool EnviaBoleto(QWidget* owner, double titulo);

} // namespace torka::receivables
