// The outside worker: the same row and save with type "TR", its own defaults, the refusal
// only beside an active employee row of the company, the PIS refused at save, the numeric
// reference that fills gaps, and a vehicle owner's needs (the mother's name at save, a
// personal and a commercial reference before the editor closes); notes kept whole.
#include "FuncionarioFixture.h"

#include "registry/entities/workers/DireitosFuncionario.h"
#include "registry/entities/workers/ReferenciasTerceiro.h"

#include <QSet>

namespace torka::registry::testing {
namespace {

class TerceiroTest : public FuncionarioTest {
public:
    QString NovoTerceiro(const std::function<void(CadastroFuncionario&)>& extra = {})
    {
        return NovoFuncionario(extra, QStringLiteral("TR"));
    }
    void PessoaProprietaria()
    {
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.ENTIDADE SET TIPO_ENTIDADE = 'F', CPF_CNPJ = '529.982.247-25' WHERE "
                                       "ID_ENTIDADE = 500"));
        ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FRO.PROPRIETARIO (ID_PROPRIETARIO, CPF_CNPJ, NOME) VALUES (1, "
                                       "'529.982.247-25', 'DONO DO CAMINHAO')"));
    }
};

TEST_F(TerceiroTest, OsDireitosDeUmTerceiroNovo)
{
    ASSERT_EQ(NovoTerceiro(), QString());
    static const QSet<QString> ligados{QStringLiteral("PERMITE_INF_QTDE_GANCHOS_ROMAN"),
                                       QStringLiteral("PERMITE_INF_QTDE_PALLET_ROMAN"), QStringLiteral("PERMITE_REABRIR_REQ_PRODUTO")};
    const QStringList valores = LeDireitos();
    ASSERT_EQ(valores.size(), static_cast<qsizetype>(Direitos().size()));
    int i = 0;
    for (const Direito& d : Direitos()) {
        const QString coluna = QLatin1String(d.coluna);
        QString esperado = ligados.contains(coluna) ? QStringLiteral("1") : QStringLiteral("0");
        if (coluna == u"MODO_ALTERACAO_COMISSAO")
            esperado = QStringLiteral("2");
        else if (coluna == u"MODO_EMISSAO_DOCUMENTO_EDOC")
            esperado = QStringLiteral("I");
        else if (coluna == u"APROVACAO_MODO" || coluna == u"APROVACAO_ORCAMENTO" || coluna == u"LIBERACAO_MODO")
            esperado = QStringLiteral("N");
        EXPECT_EQ(valores[i++], esperado) << d.coluna;
    }
    EXPECT_EQ(Probe(QStringLiteral("SELECT TIPO || ' ' || NVL(TO_CHAR(CODIGO_RE), '-') || ' ' || RECEBE_HORA_EXTRA || TIPO_CONTA FROM "
                                   "TORKA_RH.FUNCIONARIO WHERE ID_ENTIDADE = 500")),
              QStringLiteral("TR - 0S"));
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = 500 AND "
                                   "ID_TIPO_ENTIDADE = 20")),
              QStringLiteral("1"));
}

TEST_F(TerceiroTest, RecusadoSoAoLadoDeUmFuncionarioAtivoDaEmpresa)
{
    ASSERT_EQ(NovoFuncionario(), QString());
    EXPECT_TRUE(NovoTerceiro().startsWith(QStringLiteral("O Funcionário: 1000 - ACOUGUE BOM CORTE LTDA já cadastrado para empresa 1")));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_RH.FUNCIONARIO SET SITUACAO = 'D' WHERE ID_ENTIDADE = 500"));
    EXPECT_EQ(NovoTerceiro(), QString());
    EXPECT_EQ(NovoTerceiro(), QString()) << "a second outside-worker row of the company is not refused";
    // The editor lists the outside-worker rows of the entity, not its employee row.
    CadastroEntidade c;
    c.Prepara(500, false);
    CadastroFuncionario f(c, QStringLiteral("TR"));
    f.AbreQuery();
    EXPECT_EQ(f.qryFuncionario.RecordCount(), 2);
}

TEST_F(TerceiroTest, PisInvalidoRecusadoAoGravar)
{
    EXPECT_EQ(NovoTerceiro([](CadastroFuncionario& f) { Campo(f, "NUMERO_PIS", Variant(QStringLiteral("120.5467.892-1"))); }),
              QStringLiteral("Número do PIS/PASEP Inválido!"));
    EXPECT_EQ(NovoTerceiro([](CadastroFuncionario& f) { Campo(f, "NUMERO_PIS", Variant(QStringLiteral("120.5467.892-0"))); }),
              QString());
}

TEST_F(TerceiroTest, AReferenciaNumericaPreencheLacunas)
{
    CadastroEntidade c;
    c.Prepara(500, false);
    CadastroFuncionario terceiro(c, QStringLiteral("TR"));
    CadastroFuncionario empregado(c);
    EXPECT_EQ(terceiro.ProximaReferencia(), 1);
    EXPECT_EQ(empregado.ProximaReferencia(), 1);
    c.Descarta();
    const struct {
        const char* usadas;
        int terceiro;
        int empregado;
    } casos[] = {{"1,2,4", 3, 5}, {"1,2,3", 4, 4}, {"2,3", 1, 4}};
    for (const auto& caso : casos) {
        ExecutaComoDono(QStringLiteral("DELETE FROM TORKA_RH.FUNCIONARIO WHERE REFERENCIA_NUMERICA IS NOT NULL"));
        for (const QString& r : QString::fromLatin1(caso.usadas).split(QLatin1Char(',')))
            ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, REFERENCIA_NUMERICA) "
                                           "VALUES (%1, 'REF', %2)").arg(r.toInt() + 80).arg(r));
        EXPECT_EQ(terceiro.ProximaReferencia(), caso.terceiro) << caso.usadas;
        EXPECT_EQ(empregado.ProximaReferencia(), caso.empregado) << caso.usadas;
    }
}

TEST_F(TerceiroTest, ProprietarioDeVeiculoPrecisaDaMaeEDasReferencias)
{
    ASSERT_EQ(NovoTerceiro(), QString());  // its first worker row: not yet an owner with a worker row
    PessoaProprietaria();
    EXPECT_EQ(NovoTerceiro(), QStringLiteral("É Necessário Informar o Nome da Mãe!"));

    CadastroEntidade c;
    c.Prepara(500, false);
    CadastroFuncionario f(c, QStringLiteral("TR"));
    f.AbreQuery();
    ReferenciasTerceiro r(f);
    r.Abre();
    EXPECT_EQ(r.Pendencias(), (QStringList{QStringLiteral("É Necessário Informar uma Referência do Tipo Pessoal na Aba Referências!"),
                                           QStringLiteral("É Necessário Informar uma Referência do Tipo Comercial na Aba Referências!")}));
    const QString nota = QString(250, QLatin1Char('x')) + QStringLiteral("FIM");
    ASSERT_FALSE(r.Novo());
    r.qryReferencias.FieldByName(QStringLiteral("NOME")).SetValue(Variant(QStringLiteral("VIZINHO")));
    r.qryReferencias.FieldByName(QStringLiteral("OBSERVACAO")).SetValue(Variant(nota));
    r.Grava();
    EXPECT_EQ(r.Pendencias(), (QStringList{QStringLiteral("É Necessário Informar uma Referência do Tipo Comercial na Aba Referências!")}));
    ASSERT_FALSE(r.Novo());
    r.qryReferencias.FieldByName(QStringLiteral("NOME")).SetValue(Variant(QStringLiteral("AUTO PECAS")));
    r.qryReferencias.FieldByName(QStringLiteral("REFERENCIA")).SetValue(Variant(QStringLiteral("C")));
    r.Grava();
    EXPECT_TRUE(r.Pendencias().isEmpty());
    // Changing the reference with the long note writes the note back whole.
    r.Abre();
    EXPECT_EQ(r.qryReferencias.FieldByName(QStringLiteral("OBSERVACAO_LISTA")).AsString().size(), 200);
    r.qryReferencias.Edit();
    r.qryReferencias.FieldByName(QStringLiteral("FONE1")).SetValue(Variant(QStringLiteral("11999990000")));
    r.Grava();
    ASSERT_TRUE(c.Confirma());
    EXPECT_EQ(Probe(QStringLiteral("SELECT LENGTH(OBSERVACAO) || ' ' || FONE1 || ' ' || SUBSTR(OBSERVACAO, -3) FROM "
                                   "TORKA_RH.FUNCIONARIO_REFERENCIA WHERE NOME = 'VIZINHO'")),
              QStringLiteral("253 11999990000 FIM"));
    // Deleting one makes it pending again.
    r.Abre();
    r.qryReferencias.Last();
    r.Exclui();
    ASSERT_TRUE(c.Confirma());
    EXPECT_EQ(r.Pendencias().size(), 1);
}

// A driver where the company asks for drivers' data: the entity's address, then the licence,
// and for an employee with the payroll the PIS number, in that order; the outside worker needs
// no PIS, and an employee without the payroll is not asked.
TEST_F(TerceiroTest, DadosDeMotoristaPorTipoNaOrdem)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET CODIGO_FUNCAO_MOTORISTA = 12, UTILIZA_FOLHA_PAGAMENTO = 1"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.PARAMETROS (CODIGO_EMPRESA, OBRIGATORIO_MOTORISTA_CTE) VALUES (1, 1)"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.ENTIDADE SET ENDERECO = NULL WHERE ID_ENTIDADE = 500"));
    const auto motorista = [](const char* cnh, const char* pis) {
        return [=](CadastroFuncionario& f) {
            Campo(f, "CODIGO_FUNCAO", Variant(12));
            Campo(f, "CNH", cnh ? Variant(QLatin1String(cnh)) : Variant());
            Campo(f, "NUMERO_PIS", pis ? Variant(QLatin1String(pis)) : Variant());
        };
    };
    const QString regra = QStringLiteral(" quando parâmetro Comercial obriga validar os dados do motorista!");
    EXPECT_EQ(NovoFuncionario(motorista("123", "12054678920")), QStringLiteral("É obrigatório informar Endereço") + regra);
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.ENTIDADE SET ENDERECO = 'AVENIDA PAULISTA' WHERE ID_ENTIDADE = 500"));
    EXPECT_EQ(NovoFuncionario(motorista(nullptr, "12054678920")), QStringLiteral("É obrigatório informar CNH") + regra);
    EXPECT_EQ(NovoTerceiro(motorista(nullptr, nullptr)), QStringLiteral("É obrigatório informar CNH") + regra);
    EXPECT_EQ(NovoFuncionario(motorista("123", nullptr)), QStringLiteral("É obrigatório informar O número do PIS") + regra);
    EXPECT_EQ(NovoTerceiro(motorista("123", nullptr)), QString());
    ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET UTILIZA_FOLHA_PAGAMENTO = 0"));
    EXPECT_EQ(NovoFuncionario(motorista(nullptr, nullptr)), QString());
}

} // namespace
} // namespace torka::registry::testing
