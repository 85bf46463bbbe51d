// The taxpayer query by mode against a stand-in registry: Cadastro fills the new company (and
// tells an invalid postal code), ConsultaParcial offers the non-empty fields and takes them on
// Yes, Consulta records the query on the client (blocking one the registry has as inactive)
// and asks again the next time; Pesquisa and answers without data change nothing.
#include "EntidadeFixture.h"

#include "registry/entities/CadastroEntidade.h"
#include "registry/entities/ConsultaSefaz.h"

namespace torka::registry::testing {
namespace {

// The registry's stand-in: answers with its code and record, and counts the queries.
class SefazTeste final : public TF_SEFAZ {
public:
    int ConsultaNovoCNPJ(const QString& cnpj, double) override { return responde(cnpj); }
    int ConsultaCNPJ(const QString& cnpj, const QString&, double) override { return responde(cnpj); }
    int resposta = 0;
    int consultas = 0;
    TXMLCadastro dados;

private:
    int responde(const QString& cnpj)
    {
        ++consultas;
        XMLCadastro = dados;
        XMLCadastro.CNPJ = cnpj;
        return resposta;
    }
};

TXMLCadastro Frigorifico()
{
    TXMLCadastro x;
    x.Nome = QStringLiteral("FRIGORIFICO DO VALE LTDA");
    x.Fantasia = QStringLiteral("VALE CARNES");
    x.IE = QStringLiteral("110042490114");
    x.Endereco = QStringLiteral("RUA DAS INDUSTRIAS");
    x.Numero = QStringLiteral("55");
    x.Bairro = QStringLiteral("DISTRITO INDUSTRIAL");
    x.Cidade = QStringLiteral("SAO PAULO");
    x.UF = QStringLiteral("SP");
    x.CEP = QStringLiteral("01310-100");
    x.CNAE = QStringLiteral("1011201");
    x.RegimeApuracao = QStringLiteral("Simples Nacional");
    x.SituacaoCadastro = QStringLiteral("1");
    x.XML = QStringLiteral("<retConsCad><infCad/></retConsCad>");
    return x;
}

QString Campos(db::Dataset& d)
{
    QStringList v;
    for (const char* c : {"NOME", "FANTASIA", "RG_INSCRICAO", "ENDERECO", "NUMERO", "BAIRRO", "CIDADE", "UF", "CEP",
                          "CODIGO_CNAE", "SIMPLES_NACIONAL"})
        v << d.FieldByName(QLatin1String(c)).AsString();
    return v.join(u'|');
}

TEST_F(EntidadeTest, CadastroPreencheANovaEmpresa)
{
    struct Caso {
        int resposta;
        const char* regime;
        const char* situacao;
        bool dados;
        bool cepInvalido;
        const char* campos;
    };
    const Caso casos[] = {
        {0, "Simples Nacional", "1", true, false,
         "FRIGORIFICO DO VALE LTDA|VALE CARNES|110042490114|RUA DAS INDUSTRIAS|55|DISTRITO INDUSTRIAL|SAO PAULO|SP|01310-100|1011201|1"},
        // A "SIMPLES" regime of a company whose registry situation is 0 is not Simples Nacional.
        {1, "SIMPLES NACIONAL", "0", true, false,
         "FRIGORIFICO DO VALE LTDA|VALE CARNES|110042490114|RUA DAS INDUSTRIAS|55|DISTRITO INDUSTRIAL|SAO PAULO|SP|01310-100|1011201|0"},
        {3, "Normal", "1", true, true,
         "FRIGORIFICO DO VALE LTDA|VALE CARNES|110042490114|RUA DAS INDUSTRIAS|55|DISTRITO INDUSTRIAL|SAO PAULO|SP|01310-100|1011201|0"},
        {2, "Simples Nacional", "1", false, false, "||||||||||0"},
        {9, "Simples Nacional", "1", false, false, "||||||||||0"},
    };
    for (const Caso& c : casos) {
        CadastroEntidade cadastro;
        cadastro.Prepara(0, true);
        SefazTeste sefaz;
        sefaz.resposta = c.resposta;
        sefaz.dados = Frigorifico();
        sefaz.dados.RegimeApuracao = QLatin1String(c.regime);
        sefaz.dados.SituacaoCadastro = QLatin1String(c.situacao);
        const ResultadoSefaz r = ConsultarDadosSefaz(sefaz, cadastro.qryEntidade, QStringLiteral("12.ABC.345/01DE-35"), QString(),
                                                     0, 0, TTipoConsulta::Cadastro);
        EXPECT_EQ(r.comDados, c.dados) << c.resposta;
        EXPECT_EQ(r.cepInvalido, c.cepInvalido) << c.resposta;
        EXPECT_EQ(Campos(cadastro.qryEntidade), QString::fromUtf8(c.campos)) << c.resposta;
        cadastro.Descarta();
    }
}

TEST_F(EntidadeTest, ConsultaParcialOfereceOsCamposComDadosESoOsTomaNoSim)
{
    for (const bool aceita : {false, true}) {
        CadastroEntidade cadastro;
        cadastro.Prepara(500, false);
        SefazTeste sefaz;
        sefaz.dados = Frigorifico();
        // A state without a postal code: UF is offered and taken, CEP kept.
        sefaz.dados.CEP.clear();
        sefaz.dados.Fantasia.clear();
        QString pergunta;
        ConsultarDadosSefaz(sefaz, cadastro.qryEntidade, QStringLiteral("11.222.333/0001-81"), QStringLiteral("SP"), 1, 0,
                            TTipoConsulta::ConsultaParcial, [&](const QString& texto) {
                                pergunta = texto;
                                return aceita;
                            });
        EXPECT_EQ(pergunta, QStringLiteral("Atualizar Dados?\rNome: FRIGORIFICO DO VALE LTDA\rI.E.: 110042490114\rEndereço: RUA "
                                           "DAS INDUSTRIAS\rNúmero: 55\rBairro: DISTRITO INDUSTRIAL\rCidade: SAO PAULO\rUF: SP"));
        // CNAE and the regime are taken in any case.
        EXPECT_EQ(Campos(cadastro.qryEntidade),
                  aceita ? QStringLiteral("FRIGORIFICO DO VALE LTDA|BOM CORTE|110042490114|RUA DAS INDUSTRIAS|55|DISTRITO "
                                          "INDUSTRIAL|SAO PAULO|SP|01310-100|1011201|1")
                         : QStringLiteral("ACOUGUE BOM CORTE LTDA|BOM CORTE|ISENTO|AVENIDA PAULISTA|1000|BELA VISTA|SAO "
                                          "PAULO|SP|01310-100|1011201|1"))
            << aceita;
        cadastro.Descarta();
    }
}

TEST_F(EntidadeTest, ConsultaRegistraNoClienteEBloqueiaOInativo)
{
    CadastroEntidade cadastro;
    cadastro.Prepara(500, false);
    SefazTeste sefaz;
    sefaz.dados = Frigorifico();
    const QString cnpj = QStringLiteral("11.222.333/0001-81");
    ConsultarDadosSefaz(sefaz, cadastro.qryEntidade, cnpj, QStringLiteral("SP"), 1, 500, TTipoConsulta::Consulta);
    sefaz.dados.SituacaoCadastro = QStringLiteral("0");
    // The same CNPJ again is asked again: the remembered number was cleared after recording.
    ConsultarDadosSefaz(sefaz, cadastro.qryEntidade, cnpj, QStringLiteral("SP"), 1, 500, TTipoConsulta::Consulta);
    EXPECT_EQ(sefaz.consultas, 2);
    sefaz.resposta = 2;
    ConsultarDadosSefaz(sefaz, cadastro.qryEntidade, cnpj, QStringLiteral("SP"), 1, 500, TTipoConsulta::Consulta);
    ConsultarDadosSefaz(sefaz, cadastro.qryEntidade, cnpj, QStringLiteral("SP"), 1, 500, TTipoConsulta::Pesquisa);
    EXPECT_EQ(sefaz.consultas, 3);
    ASSERT_TRUE(cadastro.Confirma());
    EXPECT_EQ(Probe(QStringLiteral("SELECT CODIGO_CLIENTE, TIPO_CONSULTA, TIPO_OCORRENCIA, HISTORICO, USUARIO, ARQUIVO, "
                                   "SUBSTR(NOME_ARQUIVO, 1, 18), SUBSTR(NOME_ARQUIVO, -4) FROM TORKA_FIN.OCORRENCIA_CLIENTE ORDER BY 1")),
              QStringLiteral("500\tZ\t0\tConsulta Automática Sefaz\tJOAO\t<retConsCad><infCad/></retConsCad>\t11.222.333/0001-81\t.xml\n"
                             "500\tZ\t0\tConsulta Automática Sefaz\tJOAO\t<retConsCad><infCad/></retConsCad>\t11.222.333/0001-81\t.xml"));
    EXPECT_EQ(Probe(QStringLiteral("SELECT CODIGO_CLIENTE, MOTIVO, TIPO, USUARIO, TIPO_MOTIVO FROM TORKA_FIN.HISTORICO_BLOQUEIO_CLIENTE")),
              QStringLiteral("500\tNEGATIVADO - INATIVO NA SEFAZ\tB\tJOAO\t7"));
    // Nothing of the entity changed.
    EXPECT_FALSE(cadastro.qryEntidade.UpdatesPending());
}

TEST_F(EntidadeTest, SemServicoInstaladoNaoHaDados)
{
    CadastroEntidade cadastro;
    cadastro.Prepara(0, true);
    auto sefaz = CriaSefaz();
    EXPECT_FALSE(ConsultarDadosSefaz(*sefaz, cadastro.qryEntidade, QStringLiteral("11.222.333/0001-81"), QString(), 0, 0,
                                     TTipoConsulta::Cadastro)
                     .comDados);
    EXPECT_TRUE(cadastro.qryEntidade.FieldByName(QStringLiteral("NOME")).IsNull());
}

} // namespace
} // namespace torka::registry::testing
