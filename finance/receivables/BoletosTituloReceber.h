// The boleto operations of one receivable title (the editor's tab "Boleto"), without a
// screen: what the title's state allows ("Atualizar" generates or generates again while
// nothing was received and the value is the original one; "Substituir" needs a boleto, no
// receipt and the bank-withdrawal instruction; "Complementar" a boleto, receipts and the
// withdrawal instruction; neither for a title that itself came from such a boleto), the stored boletos of the title, and the e-mail of its newest
// boleto, queued as a notification (TORKA.NOTIFICACAO) with the client's placeholders and
// the PDF attached. A refusal raises ETituloRecusado with the system's message and box; a
// refusal that shows nothing raises EAbort.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace torka::boletos::geracao {
class TF_eDocImpressaoBoleto;
}

namespace torka::notificacao {
class TEntidade;
}

namespace torka::receivables {

struct SituacaoBoletoTitulo {
    int boletos = 0;                 // rows of TORKA_FIN.TITULO_RECEBER_BOLETO
    bool especiePlugBoleto = false;  // the collection kind has a registration agreement
    bool historicoRecebimento = false;
    bool valorModificado = false;    // a value-changing instruction after a boleto
    bool originadoDeBoleto = false;  // the title was made by a substitute or complementary boleto
    bool retiradaBanco = false;      // the bank-withdrawal instruction
    double valorAtualizado = 0;
    QString instrucaoCancelamento;   // the company's withdrawal instruction
    QString notaNaoAutorizada;       // the number of the title's NF-e when it is not authorised
};

// Reads what the operations decide on.
SituacaoBoletoTitulo LeSituacaoBoleto(double titulo);

// The title's NF-e must be authorised before its boleto is generated, viewed, substituted or
// complemented: refuses, with the NF-e's number, when it is not.
void VerificaSituacaoNota(const SituacaoBoletoTitulo& s);

// The refusals of each operation, in their order.
void ConfereAtualizacao(const SituacaoBoletoTitulo& s);
void ConfereComplemento(const SituacaoBoletoTitulo& s);
void ConfereSubstituicao(const SituacaoBoletoTitulo& s);

// The PEFIN boletos of a title (tab "Serasa/PEFIN"): the items of kind "B" whose documents
// hold the title (Q_BoletoSerasa) and the titles grouped in the same item (Q_OrigemSerasa).
class PefinDoTitulo {
public:
    PefinDoTitulo();
    db::Query Q_BoletoSerasa{QStringLiteral("Data_Base")};
    db::DataSource DS_BoletoSerasa{&Q_BoletoSerasa};
    db::Query Q_OrigemSerasa{QStringLiteral("Data_Base")};
    db::DataSource DS_OrigemSerasa{&Q_OrigemSerasa};
    void Abre(double titulo);
};

// "Visualiza" of the PEFIN tab for the current item of Q_BoletoSerasa: refused while its
// batch is not closed; the item's temporary title is made (and committed), its boleto
// generated and shown, and the temporary title removed and unlinked from the item again,
// also when the boleto fails (the failure is raised afterwards). prepara sets up the boleto
// run before it starts (the tests' output). Returns the run's answer.
bool VisualizaBoletoPefin(PefinDoTitulo& pefin, double empresa, bool impressaoPeloLote = false,
                          const std::function<void(boletos::geracao::TF_eDocImpressaoBoleto&)>& prepara = {});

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
