// The host's routing-integration screen on the demo database with the loaded libtorka.so
// and a loopback Ravex: its buttons press the trip-monitoring form's hidden Ravex buttons
// with the screen's values (the vehicle of the current row, the company's freight
// modality), the form's pane comes back to the screen, and "Envia Pedidos" lists the
// selected orders for the library on the shared session.
#include "HostScreenFixture.h"

#include "host/U_IntegracaoPedidosRoteirizacao.h"
#include "library/Exports.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/net/ServidorHttpTeste.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace torka::host::testing {
namespace {

class RoteirizacaoTest : public HostScreenTest {
protected:
    void SetUp() override
    {
        HostScreenTest::SetUp();
        for (const char* sql : {
                 "UPDATE TORKA_VEN.PARAMETROS SET LAYOUT_INTEGRACAO = 'X', ID_API_RAVEX = 930, FRETE_PADRAO = 2 WHERE CODIGO_EMPRESA = 1",
                 "INSERT INTO TORKA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA) VALUES (930, 'Ravex', 'http://127.0.0.1:9', 'frigo', 'Senha-RX-73')",
                 "INSERT INTO TORKA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) VALUES (9301, 930, 'Authenticate', '/oauth/token')",
                 "INSERT INTO TORKA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE, PONTEIRO_INTEGRACAO) VALUES (9302, 930, 'obterRotas', '/rotas?', '05/03/2024 14:30:00')",
                 "INSERT INTO TORKA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) VALUES (9303, 930, 'obterItensRota', '/rotas/:id_rota/itens')",
                 "INSERT INTO TORKA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) VALUES (9304, 930, 'enviarTipoVeiculo', '/tipos-veiculo')",
                 "INSERT INTO TORKA_FRO.TIPO_FROTA (ID_TIPO_FROTA, DESCRICAO) VALUES (9310, 'BITREM')",
                 "INSERT INTO TORKA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, PLACA, ATIVO_INATIVO, ID_TIPO_FROTA) VALUES (9311, 'BITREM GRANELEIRO', 'RVX 1A23', 'A', 9310)",
                 "INSERT INTO TORKA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, PLACA, ATIVO_INATIVO) VALUES (9312, 'TOCO BAU', 'RVX 2B34', 'A')"})
            Execute(QString::fromLatin1(sql));
    }
    QString Valor(const QString& sql)
    {
        db::Query q(QStringLiteral("Host_Base"));
        q.SQL().SetText(sql);
        q.Open();
        return q.IsEmpty() ? QString() : q.Fields(0).AsString();
    }
    void Ravex(const QJsonArray& script)
    {
        servidor.emplace(script);
        Execute(QStringLiteral("UPDATE TORKA_MAT.INTEGRACAO_API SET URL = '%1' WHERE ID_INTEGRACAO_API = 930").arg(servidor->base()));
    }
    TF_IntegracaoPedidosRoteirizacao* Tela()
    {
        auto* tela = new TF_IntegracaoPedidosRoteirizacao(1);
        auto run = reinterpret_cast<library::RoteirizacaoRavexExport>(library->symbol("torka_roteirizacao_ravex"));
        EXPECT_NE(run, nullptr);
        tela->RunExport = [run](library::RoteirizacaoForm* f) { run(f); };
        tela->Atualiza();
        return tela;
    }
    // The row of the vehicle list holding the code.
    static void EscolheVeiculo(TF_IntegracaoPedidosRoteirizacao& tela, int codigo)
    {
        auto* modelo = tela.grdVeiculos->model();
        for (int r = 0; r < modelo->rowCount(); ++r)
            if (modelo->index(r, 0).data().toInt() == codigo) {
                tela.grdVeiculos->setCurrentIndex(modelo->index(r, 0));
                return;
            }
        ADD_FAILURE() << "no vehicle " << codigo;
    }
    std::optional<test::ServidorHttpTeste> servidor;
};

TEST_F(RoteirizacaoTest, TheRouteImportWritesTheScreensFreightModalityOnTheLoadAndShowsTheFormsPane)
{
    Ravex({test::Resposta("POST", "/oauth/token", 200, R"({"access_token":"tk-host-1"})"),
           test::Resposta("GET", "/rotas", 200,
                          R"({"success":true,"data":[{"id":"RT-H1","distanciaAjustadaemMetros":5000,"veiculo":{"Placa":"RVX-1A23"}}]})"),
           test::Resposta("GET", "/rotas/RT-H1/itens", 200, R"({"success":true,"data":[]})")});
    auto* tela = Tela();
    EXPECT_EQ(tela->lblFrete->text(), QStringLiteral("Frete padrão: 2"));
    tela->btnProcessaRetorno->click();
    EXPECT_TRUE(tela->memoRetorno->toPlainText().contains(QStringLiteral("Roteirização id: RT-H1 concluída...")))
        << tela->memoRetorno->toPlainText().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT codigo_modalidade_frete || '|' || codigo_veiculo FROM torka_ven.romaneio WHERE id_integracao_ravex = 'RT-H1'")),
              QStringLiteral("2|9311"));
    Screenshot(*tela, QStringLiteral("roteirizacao-ravex"));
    tela->Free();
}

TEST_F(RoteirizacaoTest, EnviaCargaSendsTheVehicleOfTheCurrentRow)
{
    Ravex({test::Resposta("POST", "/oauth/token", 200, R"({"access_token":"tk-host-1"})"),
           test::Resposta("POST", "/tipos-veiculo", 200, R"({"success":true,"data":"TV-9310"})")});
    auto* tela = Tela();
    EscolheVeiculo(*tela, 9311);
    tela->btnEnviaCarga->click();
    EXPECT_EQ(Valor(QStringLiteral("SELECT id_integracao_ravex FROM torka_fro.tipo_frota WHERE id_tipo_frota = 9310")),
              QStringLiteral("TV-9310"))
        << tela->memoRetorno->toPlainText().toStdString();
    bool tipo = false;
    for (const auto& r : servidor->requests())
        tipo = tipo || (r.path == u"/tipos-veiculo" && r.body.contains("\"nome\":\"BITREM\""));
    EXPECT_TRUE(tipo);
    tela->Free();
}

TEST_F(RoteirizacaoTest, EnviaPedidosHandsTheSelectedOrdersToTheLibraryOnTheSharedSession)
{
    // Everything of order 9391 is at Ravex already: the chain only marks it sent.
    for (const char* sql : {
             "INSERT INTO TORKA_FIN.TIPO_CLIENTE (SEQUENCIAL_TIPO_CLIENTE, DESCRICAO, ID_INTEGRACAO_RAVEX) VALUES (9390, 'ATACADO', 'G-1')",
             "INSERT INTO TORKA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, SEQUENCIAL_TIPO_CLIENTE, UF, CIDADE, ID_INTEGRACAO_RAVEX, ID_UF_RAVEX, ID_CIDADE_RAVEX) "
             "VALUES (9390, 'ATACADAO ROTA', 9390, 'SC', 'Lages', 'PT-1', 'UF-1', 'CID-1')",
             "INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, ID_INTEGRACAO_RAVEX) VALUES (9391, 1, 9390, 'PD-1')"})
        Execute(QString::fromLatin1(sql));
    Ravex({test::Resposta("POST", "/oauth/token", 200, R"({"access_token":"tk-host-1"})")});
    auto* tela = Tela();
    auto* modelo = tela->grdPedidos->model();
    for (int r = 0; r < modelo->rowCount(); ++r)
        if (modelo->index(r, 0).data().toInt() == 9391)
            tela->grdPedidos->selectionModel()->select(modelo->index(r, 0),
                                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    tela->btnEnviaPedidos->click();
    EXPECT_TRUE(tela->memoRetorno->toPlainText().contains(QStringLiteral("Pedido 9391 integrado com sucesso...")))
        << tela->memoRetorno->toPlainText().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT situacao_integracao FROM torka_ven.pedido_integracao WHERE sequencial_pedido = 9391")),
              QStringLiteral("E"));
    tela->Free();
}

TEST_F(RoteirizacaoTest, EnviaPedidosWithNoOrderChosenSaysSoAndCallsNothing)
{
    auto* tela = Tela();
    bool chamou = false;
    tela->RunExport = [&chamou](library::RoteirizacaoForm*) { chamou = true; };
    tela->grdPedidos->setCurrentIndex(QModelIndex());
    dialogs.ExpectMessage(QStringLiteral("Nenhum pedido foi selecionado."));
    tela->btnEnviaPedidos->click();
    EXPECT_FALSE(chamou);
    tela->Free();
}

} // namespace
} // namespace torka::host::testing
