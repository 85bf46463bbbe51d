// "Envia", "Cancela" and "Cancelar Rotas" for a Ravex load against a loopback Ravex: the
// invoiced trip, its deliveries, NF-e and items sent once with their ids kept, the
// cancellation clearing every id so that the next send sends them all again, and the
// load's route cancelled under its own id.
#include "RavexFixture.h"

namespace torka::integrations::testing {
namespace {

class RavexViagemTest : public RavexTest {
protected:
    void SetUp() override
    {
        RavexTest::SetUp();
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 600 WHERE SEQUENCIAL_PEDIDO IN (9101, 9102)"));
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIN.CLIENTE SET ID_INTEGRACAO_RAVEX = 'PT-40' WHERE CODIGO_CLIENTE = 40"));
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.PRODUTO SET ID_INTEGRACAO_RAVEX = 'PR-61' WHERE SEQUENCIAL_PRODUTO = 61"));
    }
    QJsonArray RespostasViagem(bool login = true)
    {
        QJsonArray r;
        if (login)
            r.append(Uma("POST", "/oauth/token", 200, kLoginRavex));
        for (const QJsonObject& o :
             {Uma("GET", "/viagens/identificador/600", 404, kNaoEncontrado, 0), Uma("POST", "/viagens", 200, Aceita("VG-1")),
              Uma("GET", "/viagens/VG-1/pontos/PT-40", 200, kNaoEncontrado, 0),
              Uma("POST", "/viagens/VG-1/entregas", 200, Aceita("EN-9102")), Uma("POST", "/viagens/VG-1/entregas", 200, Aceita("EN-9101")),
              Uma("POST", "/viagens/VG-1/entregas/EN-9101/notas", 200, Aceita("NF-8101")),
              Uma("POST", "/viagens/VG-1/entregas/EN-9101/notas/NF-8101/itens", 200, Aceita("IT-8201")),
              Uma("POST", "/viagens/VG-1/entregas/EN-9101/notas/NF-8101/itens", 200, Aceita("IT-8202")),
              Uma("POST", "/viagens/VG-1/entregas/EN-9102/notas", 200, Aceita("NF-8102")),
              Uma("POST", "/viagens/VG-1/entregas/EN-9102/notas/NF-8102/itens", 200, Aceita("IT-8203"))})
            r.append(o);
        return r;
    }
    QString Ids()
    {
        return Valor("SELECT r.id_viagem_monitoramento || '|' || p1.id_entrega_monitoramento || '|' || p2.id_entrega_monitoramento || '|' ||"
                     "       n1.id_integracao_monitoramento || '|' || n2.id_integracao_monitoramento || '|' ||"
                     "       i1.id_integracao_monitoramento || '|' || i2.id_integracao_monitoramento || '|' || i3.id_integracao_monitoramento"
                     "  FROM torka_ven.romaneio r, torka_ven.pedido p1, torka_ven.pedido p2, torka_nfe.nota_fiscal n1,"
                     "       torka_nfe.nota_fiscal n2, torka_nfe.item_nota i1, torka_nfe.item_nota i2, torka_nfe.item_nota i3"
                     " WHERE r.sequencial_romaneio = 600 AND p1.sequencial_pedido = 9101 AND p2.sequencial_pedido = 9102"
                     "   AND n1.id_nota_fiscal = 8101 AND n2.id_nota_fiscal = 8102 AND i1.id_item_nota = 8201"
                     "   AND i2.id_item_nota = 8202 AND i3.id_item_nota = 8203");
    }
    const QString kTodos = QStringLiteral("VG-1|EN-9101|EN-9102|NF-8101|NF-8102|IT-8201|IT-8202|IT-8203");
};

TEST_F(RavexViagemTest, TheInvoicedTripGoesWithItsDeliveriesInvoicesAndItemsOnceAndTheCancellationClearsEveryId)
{
    Ravex(RespostasViagem());
    auto* f = FormRavex();
    f->btn_EnviaClick();
    EXPECT_EQ(Caminhos(),
              (QStringList{"GET /viagens/identificador/600", "POST /viagens", "GET /viagens/VG-1/pontos/PT-40", "POST /viagens/VG-1/entregas",
                           "GET /viagens/VG-1/pontos/PT-40", "POST /viagens/VG-1/entregas", "POST /viagens/VG-1/entregas/EN-9101/notas",
                           "POST /viagens/VG-1/entregas/EN-9101/notas/NF-8101/itens", "POST /viagens/VG-1/entregas/EN-9101/notas/NF-8101/itens",
                           "POST /viagens/VG-1/entregas/EN-9102/notas", "POST /viagens/VG-1/entregas/EN-9102/notas/NF-8102/itens"}))
        << Pane(f).toStdString();
    EXPECT_EQ(Ids(), kTodos);
    EXPECT_TRUE(Pane(f).contains(QStringLiteral("Notas Fiscal Concluída")));
    const auto chamadas = Chamadas();
    // The first delivery is the one loaded last; the invoice with a CT-e carries it.
    EXPECT_TRUE(chamadas[3].body.startsWith(R"({"sequencia":"1","quantidadeEstimadaNotasFiscais":"1","latitude":"-25.4")"))
        << chamadas[3].body.toStdString();
    EXPECT_TRUE(chamadas[6].body.contains(R"("ordemEspecial":false,"numeroCte":"555","dataEmissaoCte":"2024-03-06T09:15:00.000Z","valorCte":"350.75","remetenteId":"8")"))
        << chamadas[6].body.toStdString();
    EXPECT_TRUE(chamadas[6].body.contains(R"("pesoBruto":"51.25")"));
    EXPECT_FALSE(chamadas[9].body.contains("numeroCte"));
    EXPECT_EQ(chamadas[8].body, QByteArray(R"({"sequencia":"2","referenciaItem":"P-200","descricaoItem":"ALCATRA","unidade":"CX",)"
                                           R"("valorUnitario":"80","quantidade":"2","pesoBruto":"41","pesoLiquido":"41","prioridade":"2",)"
                                           R"("validoAte":null,"dataFabricacao":null,"produtoId":""})"));
    delete f;

    // Sent again: Ravex knows the trip and every delivery, invoice and item; only the lookups go.
    auto* g = FormRavex();
    g->btn_EnviaClick();
    const auto depois = Caminhos().mid(11);
    EXPECT_EQ(depois, (QStringList{"GET /viagens/identificador/600", "GET /viagens/VG-1/pontos/PT-40", "GET /viagens/VG-1/pontos/PT-40"}))
        << Pane(g).toStdString();
    EXPECT_TRUE(Pane(g).contains(QStringLiteral("Viagem já está integrado com Ravex")));
    EXPECT_TRUE(Pane(g).contains(QStringLiteral("Item Nota Fiscal: 8202 já está integrado com Ravex")));
    delete g;

    servidor.reset();
    Ravex({Uma("PUT", "/viagens/VG-1/cancelar", 200, Aceita("VG-1"))});
    auto* c = FormRavex();
    dialogs.ExpectMessage(QStringLiteral("Atenção! Confirma o cancelamento?!"), ui::mrYes);
    c->btnCancelaClick();
    ASSERT_EQ(Chamadas().size(), 1) << Pane(c).toStdString();
    EXPECT_EQ(Chamadas()[0].body, QByteArray(R"({"motivoId":20020})"));
    EXPECT_EQ(Ids(), QStringLiteral("|||||||"));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM torka_nfe.item_nota WHERE id_integracao_monitoramento IS NOT NULL"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM torka_ven.pedido WHERE id_entrega_monitoramento IS NOT NULL"), 0);
    delete c;

    // After the cancellation everything goes again.
    servidor.reset();
    Ravex(RespostasViagem(false));
    auto* d = FormRavex();
    d->btn_EnviaClick();
    EXPECT_EQ(Chamadas().size(), 11) << Pane(d).toStdString();
    EXPECT_EQ(Ids(), kTodos);
    delete d;
}

TEST_F(RavexViagemTest, AFailedDeliveryStopsBeforeTheInvoicesAndTheNextSendPicksUpWhatIsMissing)
{
    Ravex({Uma("POST", "/oauth/token", 200, kLoginRavex), Uma("GET", "/viagens/identificador/600", 404, kNaoEncontrado, 0),
           Uma("POST", "/viagens", 200, Aceita("VG-1")), Uma("GET", "/viagens/VG-1/pontos/PT-40", 200, kNaoEncontrado, 0),
           Uma("POST", "/viagens/VG-1/entregas", 200, Aceita("EN-9102")),
           Uma("POST", "/viagens/VG-1/entregas", 200, R"({"success":false,"message":"ponto inativo"})")});
    auto* f = FormRavex();
    f->btn_EnviaClick();
    EXPECT_TRUE(f->vErro);
    EXPECT_TRUE(Pane(f).contains(QStringLiteral("ponto inativo")));
    EXPECT_FALSE(Pane(f).contains(QStringLiteral("Enviando Notas Fiscais")));
    EXPECT_EQ(Valor("SELECT id_entrega_monitoramento FROM torka_ven.pedido WHERE sequencial_pedido = 9102"), "EN-9102");
    EXPECT_EQ(Valor("SELECT id_entrega_monitoramento FROM torka_ven.pedido WHERE sequencial_pedido = 9101"), "");
    delete f;

    servidor.reset();
    QJsonArray resto = RespostasViagem(false);
    resto.removeAt(1);  // the trip is known
    resto.removeAt(2);  // and the first delivery
    Ravex(resto);
    auto* g = FormRavex();
    g->btn_EnviaClick();
    EXPECT_EQ(Ids(), kTodos) << Pane(g).toStdString();
    delete g;
}

TEST_F(RavexViagemTest, TheCancelRoutesButtonCancelsTheLoadsOwnRouteWithItsIdEncoded)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.ROMANEIO SET ID_INTEGRACAO_RAVEX = 'RT/77' WHERE SEQUENCIAL_ROMANEIO = 600"));
    Ravex({Uma("POST", "/oauth/token", 200, kLoginRavex), Uma("PUT", "/rotas/RT%2F77/cancelar", 200, Aceita("C-1")),
           Uma("PUT", "/rotas/RT%2F77/pedidos/cancelar", 200, Aceita("C-2"))});
    auto* f = FormRavex();
    f->btnCancelaRotaClick();
    EXPECT_EQ(Caminhos(), (QStringList{"PUT /rotas/RT%2F77/cancelar", "PUT /rotas/RT%2F77/pedidos/cancelar"})) << Pane(f).toStdString();
    EXPECT_TRUE(Pane(f).contains(QStringLiteral("Roteirização Cancelada com sucesso...")));
    const auto linhas = LinhasLog();
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_EQ(linhas[1].identificador, QStringLiteral("C-2 INCLUSÃO"));
    EXPECT_EQ(linhas[2].chave, QStringLiteral("RT/77"));
    delete f;

    // A load that came from no route sends nothing.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.ROMANEIO SET ID_INTEGRACAO_RAVEX = NULL WHERE SEQUENCIAL_ROMANEIO = 600"));
    auto* g = FormRavex();
    g->btnCancelaRotaClick();
    EXPECT_EQ(Chamadas().size(), 2);
    EXPECT_TRUE(Pane(g).contains(QStringLiteral("não possui rota do roteirizador Ravex")));
    delete g;
}

TEST_F(RavexViagemTest, NoLogRowOrFailureFieldHoldsThePasswordOrTheToken)
{
    Ravex({Uma("POST", "/oauth/token", 200, kLoginRavex),
           Uma("GET", "/viagens/identificador/600", 200, R"({"success":true,"data":"x","echo":"tk-rx-live-91 Senha-RX-73"})"),
           Uma("POST", "/viagens", 500, "boom")});
    auto* f = FormRavex();
    f->btn_EnviaClick();
    for (const auto& l : LinhasLog())
        for (const QString& t : {l.envio, l.retorno, l.mensagem}) {
            EXPECT_FALSE(t.contains(QStringLiteral("Senha-RX-73"))) << t.toStdString();
            EXPECT_FALSE(t.contains(QStringLiteral("tk-rx-live-91"))) << t.toStdString();
        }
    EXPECT_FALSE(Pane(f).contains(QStringLiteral("tk-rx-live-91")));
    delete f;
}

} // namespace
} // namespace torka::integrations::testing
