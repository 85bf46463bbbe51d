// TF_eDoc_Nativo: the EPEC notes transmitted as one batch once the authority is back, and the
// disabled entries of the emission-mode lists.
#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/kit/epec/PassosEpecKit.h"
#include "edoc/kit/nfe/EnvioNFeKit.h"
#include "edoc/kit/nfe/RetornoNFeKit.h"

#include "core/U_TORKA.h"
#include "edoc/frame/auxiliares/ContingenciaEPEC.h"
#include "edoc/frame/auxiliares/U_eDocContingenciaEPEC.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/values/Exceptions.h"
#include "ui_U_eDoc_Nativo.h"

#include <QComboBox>
#include <QTextEdit>

namespace torka::edoc {

namespace {

constexpr int kItemDesabilitado = 1;  // the entry's mark the mode list's change handler honours

QString Texto(db::Dataset& q, const char* campo) { return q.FieldByName(QString::fromLatin1(campo)).AsString(); }

} // namespace

void LigaPassosEpecKit(TF_eDoc_Nativo& tela)
{
    TF_eDoc_Nativo* t = &tela;
    auto naoLigado = [t](const char* passo) {
        t->exibirLog(QStringLiteral("%1: passo não conectado nesta versão.").arg(QString::fromLatin1(passo)), Qt::black);
    };
    (void)naoLigado;
    // The NF-e send's own steps: the receipt on the note, and each protocol interpreted in the
    // mode, applied to its note and logged as the batch send does.
    tela.passosEpec.gravarReciboNFe = [](int id, const QString& recibo) { EnvioNFeKit::gravarReciboNFe(id, recibo); };
    tela.passosEpec.aplicarProtocoloNFe = [t](int id, const edoc_kit::TRetornoManager& protocolo, const QString& modo) {
        auto envio = t->envioNFeKit();
        RetornoKit r = interpretarRetornoNFe(id, protocolo, modo);
        envio->atualizarSituacaoNFe(r, false);
        envio->exibirRetornoDocumento(r, QStringLiteral("NFe"));
    };
}

void TF_eDoc_Nativo::enviar_nfeEpec_completo(db::Dataset& q_notas)
{
    try {
        const db::Bookmark inicio = q_notas.GetBookmark();
        QStringList lote;
        int quantidade = 0;
        for (; !q_notas.Eof(); q_notas.Next(), ++quantidade)
            lote << Texto(q_notas, "arquivo_nfe");
        const QString resposta = spdNFe.EnviarNF(QStringLiteral("1"), lote.join(QLatin1Char('\n')), false);
        edoc_kit::TRetornoManager envio;
        edoc_kit::LeRetornoRecibo(resposta, envio);
        validaException(resposta);
        exibirLog(QStringLiteral("Processando retorno..."), Qt::black);
        if (envio.situacao != QLatin1String("103"))
            return;
        edoc_kit::TRetornoRecibo recibo;
        edoc_kit::LeRetornoEnvioNFe(spdNFe.ConsultarRecibo(envio.recibo), quantidade, recibo);
        for (edoc_kit::TRetornoManager& protocolo : recibo.protNFe) {
            if (protocolo.chaveAcesso.isEmpty())
                continue;
            // Only the notes of this batch, from the row it started at.
            q_notas.GotoBookmark(inicio);
            while (!q_notas.Eof() && Texto(q_notas, "chave_acesso").trimmed() != protocolo.chaveAcesso)
                q_notas.Next();
            if (q_notas.Eof())
                continue;
            const int id = q_notas.FieldByName(QStringLiteral("id_nota_fiscal")).AsInteger();
            if (!envio.recibo.isEmpty())
                passosEpec.gravarReciboNFe(id, envio.recibo);
            protocolo.XML = QStringList{Texto(q_notas, "arquivo_nfe")};
            passosEpec.aplicarProtocoloNFe(id, protocolo, formaEmissaoNFe().descricao);
        }
    } catch (const Exception& e) {
        throw Exception(e.Message());
    } catch (const std::exception& e) {
        throw Exception(QString::fromUtf8(e.what()));
    }
}

void TF_eDoc_Nativo::desabilitarItemModo(QComboBox* Combo, int Indice, bool Desabilitar)
{
    if (!Combo || vPermiteContigenciaFSDA || Indice < 0 || Indice >= Combo->count() || !Desabilitar ||
        Combo->itemData(Indice).toInt() == kItemDesabilitado)
        return;
    if (Combo->currentIndex() == Indice)
        ui::SetTag(Combo, -1);
    Combo->setItemData(Indice, kItemDesabilitado);
    Combo->setItemText(Indice, ModoDesabilitado(Combo->itemText(Indice)));
    Combo->setItemData(Indice, QColor(Qt::gray), Qt::ForegroundRole);
}

void LigaGerenciadorNativo(TF_eDocContingenciaEPEC& epec, TF_eDoc_Nativo& gerenciador)
{
    TF_eDoc_Nativo* t = &gerenciador;
    epec.ResolverGerenciador = [t] {
        db::Query notas;
        notas.SQL().SetText(QStringLiteral(
            "SELECT N.CHAVE_ACESSO, N.ID_NOTA_FISCAL, N.ARQUIVO_NFE FROM TORKA_NFE.NOTA_FISCAL N "
            "WHERE N.ID_NOTA_FISCAL IN (SELECT C.NUMERO FROM TORKA.CLAUSULA_IN C WHERE C.CHAVE = %1) "
            "ORDER BY N.ID_NOTA_FISCAL")
                                .arg(kChaveSelecaoEPEC));
        notas.Open();
        if (!notas.IsEmpty())
            t->enviar_nfeEpec_completo(notas);
    };
    epec.LogGerenciador = [t] { return t->tela->RichProgresso->toHtml(); };
}

} // namespace torka::edoc
