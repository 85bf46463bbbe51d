#include "edoc/kit/papel/ComprovantesKit.h"

#include "core/U_TORKA.h"
#include "edoc/frame/conferencia/ConferenciaCTe.h"
#include "edoc/frame/conferencia/ConferenciaNFe.h"
#include "edoc/frame/conferencia/RelacaoCanhotos.h"
#include "edoc/frame/documentos/DocumentosManager.h"
#include "edoc/frame/layout/U_eDoc_Impressao_Comprovantes.h"
#include "edoc/kit/facades/ImpressaoKit.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"

#include <QCheckBox>

#include <exception>
#include <utility>

namespace torka::edoc {

namespace {

// The screen's buttons off while a report is on the screen, on again however it ends.
struct BotoesDesligadosKit {
    const std::function<void(bool)>& habilitar;
    explicit BotoesDesligadosKit(const std::function<void(bool)>& h) : habilitar(h) { habilitar(false); }
    ~BotoesDesligadosKit() { habilitar(true); }
};

} // namespace

ComprovantesKit::ComprovantesKit(TelaComprovantesKit tela) : saida(SaidaConferenciaPadrao()), t_(std::move(tela))
{
    for (ui::SpeedButton* b : {t_.comprovante, t_.comprovantePy})
        b->OnClick = [this](QObject*) { btnComprovanteClick(); };
    ImpressaoKit& impressao = *t_.impressao;
    impressao.conferenciaNFe = [this](const QStringList& titulo, bool naTela) { conferenciaNFe(titulo, naTela); };
    impressao.conferenciaNFSe = [this](bool naTela) { conferenciaNFSe(naTela); };
    impressao.conferenciaCTe = [this](bool manual) { conferenciaCTe(manual); };
    // The trip list's amounts as the CT-e list shows them.
    t_.Q_Viagem->AfterOpen = [](db::Dataset& q) {
        for (const char* nome : {"VALOR_TOTAL_CARGA", "VALOR_PRESTACAO_SERVICO_TOTAL"})
            if (db::Field* f = q.FindField(QString::fromLatin1(nome)))
                f->SetDisplayFormat(QStringLiteral("#,0.00"));
    };
}

void ComprovantesKit::btnComprovanteClick()
{
    try {
        db::Query* selecao = t_.selecionarNFe();
        if (selecao->IsEmpty()) {
            ui::MessageDlg(QStringLiteral("Nenhum Documento Selecionado para Impressão do Comprovante!"), ui::MsgDlgType::Warning,
                           ui::mbOK);
            return;
        }
        QStringList recusadas;
        for (selecao->First(); !selecao->Eof(); selecao->Next()) {
            const QString situacao = selecao->FieldByName(QStringLiteral("SITUACAO")).AsString().trimmed();
            const db::Field* forma = selecao->FindField(QStringLiteral("FORMA_EMISSAO"));
            const int modo = forma && !forma->IsNull() ? static_cast<int>(forma->AsInteger()) : 1;
            if (situacao != u"A" && situacao != u"C" && modo == 1 &&
                geraDocSemValidadeFiscal(selecao->FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsFloat()) == 0)
                recusadas << selecao->FieldByName(QStringLiteral("NUMERO_DOCUMENTO")).AsString();
        }
        if (!recusadas.isEmpty()) {
            ui::MessageDlg(QStringLiteral("Os Documentos ") + recusadas.join(QStringLiteral(", ")) +
                               QStringLiteral(" não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!"),
                           ui::MsgDlgType::Warning, ui::mbOK);
            return;
        }
        LimpaClausulaIn(13);
        TF_eDoc_Impressao_Comprovantes opcoes;
        if (opcoes.ShowModal() != ui::mrOk)
            return;
        if (opcoes.cbxComprovanteEntrega->isChecked())
            imprimeComprovante(13, opcoes.vVisualiza);
        if (opcoes.cbxRelacaoCanhotos->isChecked())
            imprimirCanhotos(opcoes.vVisualiza);
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        // The action ends without a dialog; the log keeps what went wrong.
        t_.exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
}

void ComprovantesKit::imprimeComprovante(int linhas, bool visualiza)
{
    SaidasDocumentos s;
    s.visualiza = saida.visualiza;
    s.imprime = saida.imprime;
    edoc::imprimeComprovante(linhas, visualiza, s);
}

void ComprovantesKit::imprimirCanhotos(bool visualiza)
{
    db::Query& selecao = *t_.Q_NFeSelecionada;
    LimpaClausulaIn(13);
    for (selecao.First(); !selecao.Eof(); selecao.Next())
        InsereClausulaIn(13, selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).Value());
    ImprimeRelacaoCanhotos(visualiza, saida);
}

void ComprovantesKit::conferenciaNFe(const QStringList& titulo, bool naTela)
{
    BotoesDesligadosKit botoes(t_.habilitarBotoes);
    ImprimeConferenciaNFe(titulo, naTela, saida);
}

void ComprovantesKit::conferenciaNFSe(bool naTela)
{
    BotoesDesligadosKit botoes(t_.habilitarBotoes);
    ImprimeConferenciaNFSe(naTela, saida);
}

void ComprovantesKit::conferenciaCTe(bool manual)
{
    BotoesDesligadosKit botoes(t_.habilitarBotoes);
    ImprimeConferenciaCTe(manual, true, saida);
}

} // namespace torka::edoc
