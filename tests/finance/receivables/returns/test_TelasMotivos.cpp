// The return reasons' list and editor offscreen on the demo database: the active and inactive
// lists, a new reason typed and saved, the weight-break lock of a saved weight break, and a
// reason saved as inactive leaving the active list; a screenshot of the list and the editor
// (TORKA_SCREENSHOTS names the folder to keep them).
#include "DevolucaoFixture.h"

#include "finance/receivables/returns/screens/U_MotivoDevolucao.h"
#include "finance/receivables/returns/screens/U_MotivoDevolucaoDetalhe.h"
#include "platform/db/Field.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataNavigator.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

namespace torka::receivables::returns::testing {
namespace {

void FotoMotivos(QWidget& tela, const QString& nome)
{
    const QImage imagem = tela.grab().toImage();
    EXPECT_FALSE(imagem.isNull());
    const QString pasta = qEnvironmentVariable("TORKA_SCREENSHOTS");
    if (!pasta.isEmpty())
        imagem.save(QDir(pasta).filePath(nome + QStringLiteral(".png")));
}

QStringList DescricoesDaLista(TF_MotivoDevolucao& lista)
{
    QStringList d;
    db::Query& q = lista.Motivos.Q_MotivoDevolucao;
    for (q.First(); !q.Eof(); q.Next())
        d << q.FieldValues(QStringLiteral("DESCRICAO")).AsString();
    return d;
}

void VaiParaMotivo(TF_MotivoDevolucao& lista, int codigo)
{
    db::Query& q = lista.Motivos.Q_MotivoDevolucao;
    for (q.First(); !q.Eof(); q.Next())
        if (q.FieldValues(QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA")).AsInteger() == codigo)
            return;
    ADD_FAILURE() << "reason " << codigo << " not listed";
}

class TelasMotivos : public DemoDevolucoes {};

TEST_F(TelasMotivos, ListaAtivosInativosNovoETravaDaQuebraDePeso)
{
    auto* lista = ui::NewForm<TF_MotivoDevolucao>();
    std::unique_ptr<TF_MotivoDevolucao> dono(lista);
    lista->Show();
    EXPECT_EQ(lista->Caption(), QStringLiteral("Motivo Devolução"));
    EXPECT_TRUE(lista->B_Print->isEnabled());
    EXPECT_EQ(DescricoesDaLista(*lista), (QStringList{QStringLiteral("Avaria no transporte"), QStringLiteral("Quebra de peso na recepção"),
                                                      QStringLiteral("Pedido em duplicidade")}));
    lista->rdgAtivos->ClickItem(1);
    EXPECT_EQ(DescricoesDaLista(*lista), QStringList{QStringLiteral("Preço divergente (antigo)")});
    lista->rdgAtivos->ClickItem(0);

    // A new reason: typed through the editor's controls, saved, listed with its texts.
    dialogs.ExpectModal(QStringLiteral("F_MotivoDevolucaoDetalhe"), [&](ui::Form& form) {
        auto& e = static_cast<TF_MotivoDevolucaoDetalhe&>(form);
        EXPECT_EQ(e.Caption(), QStringLiteral("Motivo Devolução Detalhe"));
        EXPECT_FALSE(e.ckbQuebraPeso->ReadOnly());
        EXPECT_TRUE(e.ckbConfirmar->isChecked());
        EXPECT_TRUE(e.ckbAtivo->isChecked());
        EXPECT_FALSE(e.ckbQuebraPeso->isChecked());
        EXPECT_EQ(e.cmbSetorOcorrenciaDevolucao->count(), 2);
        e.DBEdit1->setFocus();
        QTest::keyClicks(e.DBEdit1, QStringLiteral("Embalagem violada"));
        // The sector chosen as the user does: the list's row activated.
        e.cmbSetorOcorrenciaDevolucao->SetKeyValue(2);
        emit e.cmbSetorOcorrenciaDevolucao->activated(e.cmbSetorOcorrenciaDevolucao->currentIndex());
        e.ckbQuebraPeso->click();
        FotoMotivos(e, QStringLiteral("TF_MotivoDevolucaoDetalhe_Novo"));
        e.B_Grava->Click();
        e.B_Sair->Click();
    });
    lista->B_Novo->Click();
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.MOTIVO_DEVOLUCAO_VENDA WHERE DESCRICAO = 'Embalagem violada' "
                                   "AND QUEBRA_PESO = 1 AND CONFIRMAR_MOTIVO = 1 AND ATIVO = 1 AND ID_SETOR_OCORRENCIA_DEVOLUCAO = 2")),
              1);
    EXPECT_EQ(DescricoesDaLista(*lista).size(), 4);
    FotoMotivos(*lista, QStringLiteral("TF_MotivoDevolucao"));

    // A saved weight break keeps its box locked; one saved without lets it be ticked.
    VaiParaMotivo(*lista, 9002);
    dialogs.ExpectModal(QStringLiteral("F_MotivoDevolucaoDetalhe"), [&](ui::Form& form) {
        auto& e = static_cast<TF_MotivoDevolucaoDetalhe&>(form);
        EXPECT_TRUE(e.ckbQuebraPeso->ReadOnly());
        EXPECT_EQ(e.cmbSetorOcorrenciaDevolucao->currentText(), QStringLiteral("Expedição"));
        e.B_Sair->Click();
    });
    lista->B_Altera->Click();

    // Saved as inactive, a reason leaves the active list when the editor closes.
    VaiParaMotivo(*lista, 9003);
    dialogs.ExpectModal(QStringLiteral("F_MotivoDevolucaoDetalhe"), [&](ui::Form& form) {
        auto& e = static_cast<TF_MotivoDevolucaoDetalhe&>(form);
        EXPECT_FALSE(e.ckbQuebraPeso->ReadOnly());
        e.ckbAtivo->click();
        e.B_Grava->Click();
        e.B_Sair->Click();
    });
    lista->DBGrid1->OnDblClick(lista->DBGrid1);
    EXPECT_FALSE(DescricoesDaLista(*lista).contains(QStringLiteral("Pedido em duplicidade")));
    lista->rdgAtivos->ClickItem(1);
    EXPECT_TRUE(DescricoesDaLista(*lista).contains(QStringLiteral("Pedido em duplicidade")));
}

} // namespace
} // namespace torka::receivables::returns::testing
