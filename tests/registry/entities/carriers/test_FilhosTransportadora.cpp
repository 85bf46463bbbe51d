// The carrier's child rows without screen: each list's checks refuse with their message and
// write nothing; the insurers' overlap check leaves out the row being changed; a company gets
// one series row, and deleting a CT-e series of a company with an MDF-e series only empties it;
// a new certificate is valid for thirty days; a sale-freight row without method is dropped
// without a word; the rows of a carrier never saved are removed when its editor closes.
#include "TransportadoraFixture.h"

#include "core/U_TORKA.h"
#include "platform/db/Field.h"
#include "registry/entities/carriers/FilhosTransportadora.h"

#include <memory>

namespace torka::registry::testing {
namespace {

class FilhosTransportadoraTest : public TransportadoraTest {
public:
    void SetUp() override
    {
        TransportadoraTest::SetUp();
        for (const char* sql : {"INSERT INTO TORKA_FIS.SEGURADORA (ID_SEGURADORA, NOME) VALUES (1, 'SEGURADORA UM')",
                                "INSERT INTO TORKA_FIS.SEGURADORA (ID_SEGURADORA, NOME) VALUES (2, 'SEGURADORA DOIS')",
                                "INSERT INTO TORKA_VEN.CALCULO_FRETE (ID_CALCULO_FRETE, DESCRICAO) VALUES (1, 'POR KM')"})
            ExecutaComoDono(QString::fromLatin1(sql));
    }
    // The carrier of the person entity, saved unless told, with its children open.
    void AbreTransportadora(bool gravada = true)
    {
        TF_Entidade2_Detalhe& entidade = Entidade(600);
        transportadora = std::make_unique<CadastroTransportadora>(entidade.cadastro);
        transportadora->mostra = [this](const Recusa& r) { mensagens << r.mensagem; };
        ASSERT_TRUE(transportadora->Abre());
        transportadora->Edita();
        Define(*transportadora, "PLACA_VEICULO", Variant(QStringLiteral("ABC1D23")));
        if (gravada)
            ASSERT_TRUE(transportadora->Grava());
        filhos = std::make_unique<FilhosTransportadora>(*transportadora);
        filhos->Abre();
    }
    // A count read on the editor's own connection, which sees its uncommitted rows.
    static int Conta(const char* tabela, const QString& condicao = QStringLiteral("1 = 1"))
    {
        db::Query q(QStringLiteral("Data_Base"));
        q.SQL().SetText(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(QLatin1String(tabela), condicao));
        q.Open();
        return q.Fields(0).AsInteger();
    }
    static void Muda(db::Query& q, const char* coluna, const Variant& v) { q.FieldByName(QLatin1String(coluna)).SetValue(v); }
    static Variant Dia(int dias) { return Variant(DateTime::fromQDate(DataServidor().toQDate().addDays(dias))); }
    // Appends a policy of the insurer valid for the days given and saves it.
    bool Apolice(int seguradora, int dias, const char* numero = "A-1")
    {
        db::Query& q = filhos->qryTransportadora_Seguro;
        q.Append();
        Muda(q, "ID_SEGURADORA", Variant(seguradora));
        Muda(q, "NUMERO_APOLICE", Variant(QLatin1String(numero)));
        Muda(q, "DATA_VALIDADE", Dia(dias));
        return filhos->Grava(q);
    }
    // The last refusal's message, taken.
    QString Ultima() { return mensagens.isEmpty() ? QString() : mensagens.takeLast(); }

    std::unique_ptr<CadastroTransportadora> transportadora;
    std::unique_ptr<FilhosTransportadora> filhos;
    QStringList mensagens;
};

TEST_F(FilhosTransportadoraTest, SeguroSemPermissaoRecusado)
{
    AbreTransportadora();
    EXPECT_FALSE(Apolice(1, 365));
    EXPECT_EQ(Ultima(), QStringLiteral("Atenção! Usuário sem permissão para editar dados do seguro!"));
    filhos->qryTransportadora_Seguro.Cancel();
    EXPECT_EQ(Conta("TORKA_VEN.TRANSPORTADORA_SEGURO"), 0);
}

TEST_F(FilhosTransportadoraTest, SeguroAceitaAMudancaDaPropriaApolice)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_RH.FUNCIONARIO SET PERMITE_ALTERAR_DADOS_SEGURO = 1 WHERE USERNAME = 'JOAO'"));
    AbreTransportadora();
    db::Query& q = filhos->qryTransportadora_Seguro;

    EXPECT_FALSE(Apolice(99, 365));
    EXPECT_EQ(Ultima(), QStringLiteral("Seguradora não Cadastrada no Sistema!"));
    q.Cancel();
    EXPECT_FALSE(Apolice(1, -1)) << "valid before the contract";
    EXPECT_EQ(Ultima(), QStringLiteral("ATENÇÃO! A Data do Contrato não pode ser maior que a Data de Validade, por favor verifique."));
    q.Cancel();
    EXPECT_EQ(Conta("TORKA_VEN.TRANSPORTADORA_SEGURO"), 0);

    ASSERT_TRUE(Apolice(1, 365));
    EXPECT_EQ(q.FieldByName(QStringLiteral("NOME_SEGURADORA")).AsString(), QStringLiteral("SEGURADORA UM"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("USUARIO_CRIACAO")).AsString(), QStringLiteral("JOAO"));
    EXPECT_FALSE(Apolice(1, 100, "A-2")) << "the insurer has a later policy";
    EXPECT_EQ(Ultima(), QStringLiteral("Atenção! Já possui um seguro cadastrado com a data de validade posterior a esta! "));
    q.Cancel();
    ASSERT_TRUE(Apolice(2, 100, "B-1")) << "another insurer";

    // The first policy, its validity shortened: its own row is not its rival.
    q.First();
    ASSERT_EQ(q.FieldByName(QStringLiteral("ID_SEGURADORA")).AsInteger(), 1);
    q.Edit();
    Muda(q, "DATA_VALIDADE", Dia(200));
    EXPECT_TRUE(filhos->Grava(q)) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Conta("TORKA_VEN.TRANSPORTADORA_SEGURO", QStringLiteral("DATA_VALIDADE > SYSDATE + 150")), 1);
    EXPECT_EQ(Conta("TORKA_VEN.TRANSPORTADORA_SEGURO"), 2);
    EXPECT_TRUE(mensagens.isEmpty());
}

TEST_F(FilhosTransportadoraTest, UmaLinhaDeSeriesPorEmpresaEAExclusaoQueSoEsvazia)
{
    AbreTransportadora();
    db::Query& cte = filhos->qryTransportadora_Serie;
    cte.Append();
    Muda(cte, "CODIGO_EMPRESA", Variant(1));
    Muda(cte, "SERIE_TRANSPORTE", Variant(QStringLiteral("1")));
    ASSERT_TRUE(filhos->Grava(cte));
    cte.Append();
    Muda(cte, "CODIGO_EMPRESA", Variant(1));
    Muda(cte, "SERIE_TRANSPORTE", Variant(QStringLiteral("2")));
    EXPECT_FALSE(filhos->Grava(cte));
    EXPECT_EQ(Ultima(), QStringLiteral("ATENÇÃO! A empresa informada já possui uma configuração de séries, por favor verifique."));
    cte.Cancel();

    // The company's row also gets an MDF-e series: deleting the CT-e series only empties it.
    cte.First();
    cte.Edit();
    Muda(cte, "SERIE_MDFE", Variant(QStringLiteral("7")));
    ASSERT_TRUE(filhos->Grava(cte));
    EXPECT_TRUE(filhos->ExcluiSerieCte().startsWith(QStringLiteral("Atenção as Séries da empresa 1 serão apenas modificadas")));
    EXPECT_EQ(Conta("TORKA_VEN.TRANSPORTADORA_CTE", QStringLiteral("SERIE_TRANSPORTE IS NULL AND SERIE_MDFE = '7'")), 1);

    // Now only the MDF-e series is left: deleting it deletes the row.
    filhos->Abre();
    ASSERT_FALSE(filhos->Q_SerieEmpresa.IsEmpty());
    EXPECT_EQ(filhos->ExcluiSerieMdfe(), QString());
    EXPECT_EQ(Conta("TORKA_VEN.TRANSPORTADORA_CTE"), 0);
    filhos->IncluiSerieMdfe(1);
    EXPECT_EQ(Conta("TORKA_VEN.TRANSPORTADORA_CTE", QStringLiteral("CODIGO_EMPRESA = 1 AND SEQUENCIAL_TRANSPORTADORA = 600")),
              1);
}

TEST_F(FilhosTransportadoraTest, CertidaoValeTrintaDiasEPedeNumeroEProtocolo)
{
    AbreTransportadora();
    db::Query& q = filhos->qryCND;
    q.Append();
    EXPECT_EQ(q.FieldByName(QStringLiteral("DATA_VALIDADE")).AsDateTime().toQDate(), DataServidor().toQDate().addDays(30));
    EXPECT_FALSE(filhos->Grava(q));
    EXPECT_EQ(Ultima(), QStringLiteral("ATENÇÃO! É necessário informar o Número da CND, por favor verifique."));
    Muda(q, "NUMERO", Variant(QStringLiteral("123")));
    EXPECT_FALSE(filhos->Grava(q));
    EXPECT_EQ(Ultima(), QStringLiteral("ATENÇÃO! É necessário informar o Número da Protocolo, por favor verifique."));
    Muda(q, "PROTOCOLO", Variant(QStringLiteral("P-9")));
    ASSERT_TRUE(filhos->Grava(q));
    EXPECT_EQ(Conta("TORKA_VEN.TRANSPORTADORA_CND", QStringLiteral("NUMERO = '123' AND SEQUENCIAL_TRANSPORTADORA = 600")), 1);
}

TEST_F(FilhosTransportadoraTest, RateioAteCemPorCentoComEspecieConhecida)
{
    AbreTransportadora();
    db::Query& q = filhos->Q_Rateio_Frete_Compra;
    q.Append();
    EXPECT_EQ(q.FieldByName(QStringLiteral("PERCENTUAL1")).AsInteger(), 100);
    Muda(q, "CODIGO_EMPRESA", Variant(1));
    Muda(q, "PERCENTUAL1", Variant(60));
    Muda(q, "PERCENTUAL2", Variant(50));
    EXPECT_FALSE(filhos->Grava(q));
    EXPECT_EQ(Ultima(), QStringLiteral("Atenção! O percentual não pode ultrapassar 100%"));
    Muda(q, "PERCENTUAL2", Variant(40));
    Muda(q, "CODIGO_ESPECIE1", Variant(QStringLiteral("ZZ")));
    EXPECT_FALSE(filhos->Grava(q));
    EXPECT_EQ(Ultima(), QStringLiteral("Espécie não encontrada !"));
    EXPECT_EQ(Conta("TORKA_VEN.RATEIO_VALOR_FRETE_COMPRA"), 0);
    Muda(q, "CODIGO_ESPECIE1", Variant(QStringLiteral("CF")));
    ASSERT_TRUE(filhos->Grava(q));
    EXPECT_EQ(Conta("TORKA_VEN.RATEIO_VALOR_FRETE_COMPRA", QStringLiteral("ESPECIE1 = 31 AND ESPECIE2 IS NULL")), 1);
}

TEST_F(FilhosTransportadoraTest, FreteVendaSemMetodoSaiCalado)
{
    AbreTransportadora();
    db::Query& q = filhos->Q_Transportadora_Frete_Venda;
    q.Append();
    Muda(q, "CODIGO_EMPRESA", Variant(1));
    EXPECT_TRUE(filhos->Grava(q));
    EXPECT_EQ(q.State(), db::DataSetState::Browse);
    EXPECT_TRUE(mensagens.isEmpty());
    q.Append();
    Muda(q, "CODIGO_EMPRESA", Variant(1));
    Muda(q, "ID_CALCULO_FRETE", Variant(5));
    EXPECT_FALSE(filhos->Grava(q));
    EXPECT_EQ(Ultima(), QStringLiteral("Método Calculo Informado não cadastrado!"));
    Muda(q, "ID_CALCULO_FRETE", Variant(1));
    ASSERT_TRUE(filhos->Grava(q));
    EXPECT_EQ(q.FieldByName(QStringLiteral("DESCRICAO_CALCULO_FRETE")).AsString(), QStringLiteral("POR KM"));
    EXPECT_EQ(Conta("TORKA_VEN.TRANSPORTADORA_FRETE_VENDA"), 1);
}

TEST_F(FilhosTransportadoraTest, LinhaPostadaNaGradeEGravadaComAProxima)
{
    AbreTransportadora();
    db::Query& q = filhos->Q_Transportadora_Frete_Venda;
    q.Append();
    Muda(q, "CODIGO_EMPRESA", Variant(1));
    Muda(q, "ID_CALCULO_FRETE", Variant(1));
    q.Post();  // the grid moved off the row
    EXPECT_EQ(Conta("TORKA_VEN.TRANSPORTADORA_FRETE_VENDA"), 0);
    EXPECT_TRUE(filhos->Grava(q));
    EXPECT_EQ(Conta("TORKA_VEN.TRANSPORTADORA_FRETE_VENDA"), 1);
    EXPECT_FALSE(q.UpdatesPending());
}

TEST_F(FilhosTransportadoraTest, FilhosDeTransportadoraNuncaGravadaSaoDescartados)
{
    AbreTransportadora(false);
    db::Query& q = filhos->qryCND;
    q.Append();
    Muda(q, "NUMERO", Variant(QStringLiteral("1")));
    Muda(q, "PROTOCOLO", Variant(QStringLiteral("2")));
    ASSERT_TRUE(filhos->Grava(q));
    EXPECT_EQ(Conta("TORKA_VEN.TRANSPORTADORA_CND"), 1);
    filhos->DescartaOrfaos();
    EXPECT_EQ(Conta("TORKA_VEN.TRANSPORTADORA_CND"), 0);

    // Once the carrier is saved its rows stay.
    q.Append();
    Muda(q, "NUMERO", Variant(QStringLiteral("1")));
    Muda(q, "PROTOCOLO", Variant(QStringLiteral("2")));
    ASSERT_TRUE(filhos->Grava(q));
    ASSERT_TRUE(transportadora->Grava());
    filhos->DescartaOrfaos();
    EXPECT_EQ(Conta("TORKA_VEN.TRANSPORTADORA_CND"), 1);
}

} // namespace
} // namespace torka::registry::testing
