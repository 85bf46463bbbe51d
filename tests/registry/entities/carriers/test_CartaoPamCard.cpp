// The freight-payment-card client against a loopback server with recorded replies: the exact
// requests of the lookup and the registration (golden files), the reply's code and message read
// as its first and second values, the status stored, one log row per call without the bearer's
// secrets; a not-found reply shown as an error; a fault, a cut reply and an untrusted certificate raise and log nothing; each
// refusal before the call sends nothing.
#include "TransportadoraFixture.h"

#include "ServidorHttpTeste.h"
#include "XmlCanonico.h"

#include "platform/net/soap/SoapEnvelope.h"
#include "registry/entities/carriers/CartaoTransportadora.h"

#include <QFile>

namespace torka::registry::testing {
namespace {

using namespace pamcard;

const QString kCaminho = QStringLiteral("/sistemapamcard/services/WSTransacional");

QByteArray Arquivo(const char* nome)
{
    QFile f(test::sourcePath(QStringLiteral("tests/registry/entities/carriers/pamcard/") + QLatin1String(nome)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return f.readAll();
}

class CartaoPamCardTest : public TransportadoraTest {
public:
    void SetUp() override
    {
        TransportadoraTest::SetUp();
        for (const char* sql : {
                 "INSERT INTO TORKA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME) VALUES (5, 'PamCard')",
                 "INSERT INTO TORKA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO) VALUES (51, 5, "
                 "'FindCard')",
                 "INSERT INTO TORKA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL, NUMERO_CARTAO, RNTRC, "
                 "SUBCONTRATADO, TIPO_SUBCONTRATACAO, EMPRESA_LOCAL_PAGAR, ESPECIE_TITULO_PAGAR, CODIGO_EMPENHO_PAGAR, TIPO_PROPRIEDADE, "
                 "OPERADORA_CELULAR, RESIDE_DESDE, STATUS) VALUES (600, 600, 'JOSE CAMINHONEIRO', '4000 1234 1234 3456', '1234567', "
                 "1, 'CA', 1, 31, 4101, 2, 3, DATE '2019-03-05', 'ANTIGO')",
                 "INSERT INTO TORKA_VEN.RELACIONAMENTO_ENTIDADE (ID_RELACIONAMENTO_ENTIDADE, ID_ENTIDADE, ID_TIPO_ENTIDADE) VALUES "
                 "(950, 600, 14)",
                 "UPDATE TORKA_VEN.ENTIDADE SET DATA_NASCIMENTO = DATE '1980-07-15', COMPLEMENTO_ENDERECO = 'SALA 2' WHERE "
                 "ID_ENTIDADE = 600",
                 "INSERT INTO TORKA_RH.FUNCIONARIO (NOME, ID_ENTIDADE, UF_EMISSAO_RG, DATA_EMISSAO_RG, SEXO) VALUES ('JOSE "
                 "CAMINHONEIRO', 600, 'SP', DATE '2001-02-03', 'M')"})
            ExecutaComoDono(QString::fromUtf8(sql));
    }
    void TearDown() override
    {
        DefineEnderecoPamCard({});
        TransportadoraTest::TearDown();
    }
    // The carrier of the entity, opened as its editor opens it, the service at the server.
    std::unique_ptr<CadastroTransportadora> Abre(test::ServidorHttpTeste& servidor, int entidade = 600)
    {
        DefineEnderecoPamCard(servidor.url(kCaminho));
        auto t = std::make_unique<CadastroTransportadora>(Entidade(entidade).cadastro);
        EXPECT_TRUE(t->Abre());
        return t;
    }
    QString Log() const
    {
        return Probe(QStringLiteral(
            "SELECT COUNT(*) || '|' || MAX(IDENTIFICADOR) || '|' || MAX(CHAVE) || '|' || MAX(SITUACAO) || '|' || "
            "MAX(RESOLVE_INTEGRACAO) || '|' || MAX(ID_INTEGRACAO_RECURSO) || '|' || MAX(MENSAGEM_RETORNO) FROM TORKA_MAT.INTEGRACAO_LOG"));
    }
};

TEST_F(CartaoPamCardTest, ConsultaEnviaOPedidoExatoGuardaOStatusEUmaLinhaDeLogSemSegredos)
{
    test::ServidorHttpTeste servidor({test::Resposta("POST", kCaminho, 200, Arquivo("consulta_encontrado.xml"))});
    auto t = Abre(servidor);
    CartaoTransportadora cartao(*t);
    const Recusa r = cartao.Consulta();
    EXPECT_EQ(r.tipo, TipoMensagem::Informacao);
    EXPECT_EQ(r.mensagem, QStringLiteral("Consulta realizada com sucesso"));
    const auto pedidos = servidor.requests();
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(test::XmlCanonico(pedidos.front().body), test::XmlCanonico(Arquivo("pedido_findcard.xml")));
    EXPECT_EQ(pedidos.front().header("SOAPAction"), QByteArray("\"\""));
    EXPECT_TRUE(t->QryTransportadora.FieldByName(QStringLiteral("STATUS")).AsString().startsWith(QStringLiteral("ATIVO - ")));
    ASSERT_TRUE(F_Entidade2_Detalhe->PapelEditado());
    EXPECT_TRUE(Probe(QStringLiteral("SELECT STATUS FROM TORKA_VEN.TRANSPORTADORA WHERE ID_ENTIDADE = 600")).startsWith(u"ATIVO - "))
        << "written at once";
    EXPECT_EQ(Log(), QStringLiteral("1|FindCard|01.234.567/0001-95|ATIVO|0|51|Consulta realizada com sucesso"));
    EXPECT_EQ(Probe(QStringLiteral("SELECT REPLACE(JSON_ENVIO, CHR(13), '#') FROM TORKA_MAT.INTEGRACAO_LOG")),
              QStringLiteral("viagem.contratante.documento.numero = 01.234.567/0001-95#viagem.cartao.numero = "
                             "***************3456#"));
    const QString retorno = Probe(QStringLiteral("SELECT JSON_RETORNO FROM TORKA_MAT.INTEGRACAO_LOG"));
    EXPECT_TRUE(retorno.contains(QStringLiteral("viagem.cartao.numero - ************3456"))) << retorno.toStdString();
    EXPECT_FALSE(retorno.contains(QStringLiteral("52998224725"))) << "the bearer's CPF";
}

TEST_F(CartaoPamCardTest, RespostaDeErroMostradaComoErroEFalhasNaoGravamNada)
{
    struct Caso {
        const char* arquivo;
        int http;
        bool lanca;
        const char* log;
    };
    const Caso casos[] = {
        {"consulta_nao_encontrado.xml", 200, false, "1|FindCard|01.234.567/0001-95||1|51|Cartão não encontrado"},
        {"falha.xml", 500, true, "0||||||"},
        {"consulta_cortada.xml", 200, true, "0||||||"},
    };
    for (const Caso& caso : casos) {
        test::ServidorHttpTeste servidor({test::Resposta("POST", kCaminho, caso.http, Arquivo(caso.arquivo))});
        auto t = Abre(servidor);
        CartaoTransportadora cartao(*t);
        if (caso.lanca) {
            EXPECT_ANY_THROW(cartao.Consulta()) << caso.arquivo;
        } else {
            const Recusa r = cartao.Consulta();
            EXPECT_EQ(r.tipo, TipoMensagem::Erro);
            EXPECT_EQ(r.mensagem, QStringLiteral("Cartão não encontrado"));
        }
        EXPECT_EQ(t->QryTransportadora.FieldByName(QStringLiteral("STATUS")).AsString(), QStringLiteral("ANTIGO")) << caso.arquivo;
        ASSERT_TRUE(F_Entidade2_Detalhe->PapelEditado());
        EXPECT_EQ(Log(), QString::fromUtf8(caso.log)) << caso.arquivo;
        t.reset();
        ui::FreeAndNil(F_Entidade2_Detalhe);
        ExecutaComoDono(QStringLiteral("DELETE FROM TORKA_MAT.INTEGRACAO_LOG"));
    }
}

// A reply envelope of the pairs, in order.
QByteArray Envelope(std::initializer_list<std::pair<const char*, const char*>> pares)
{
    QByteArray corpo = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                       "<S:Body><ns2:executeResponse xmlns:ns2=\"http://webservice.pamcard.jee.pamcary.com.br\"><ns2:return>";
    for (const auto& [chave, valor] : pares)
        corpo += QByteArray("<ns2:fields><ns2:key>") + chave + "</ns2:key><ns2:value>" + valor + "</ns2:value></ns2:fields>";
    return corpo + "</ns2:return></ns2:executeResponse></S:Body></S:Envelope>";
}

// The result code is the first value and the message the second whatever their keys; the status
// is the pair of the status key, else the seventh pair; a reply without a numeric first value,
// or without pairs, is a failure that logs and stores nothing.
TEST_F(CartaoPamCardTest, RespostaLidaPelaPosicaoDoCodigoEDaMensagem)
{
    struct Caso {
        QByteArray resposta;
        bool lanca;
        TipoMensagem tipo;
        const char* mensagem;
        const char* status;
        const char* log;
    };
    const Caso casos[] = {
        {Envelope({{"resultado", "0"}, {"mensagem", "Cartão ativo"}, {"viagem.cartao.status.descricao", "ATIVO"}}), false,
         TipoMensagem::Informacao, "Cartão ativo", "ATIVO - ", "1|FindCard|01.234.567/0001-95|ATIVO|0|51|Cartão ativo"},
        {Envelope({{"codigo", "0"}, {"texto", "Consulta ok"}, {"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}, {"situacao", "BLOQUEADO"}}),
         false, TipoMensagem::Informacao, "Consulta ok", "BLOQUEADO - ", "1|FindCard|01.234.567/0001-95|BLOQUEADO|0|51|Consulta ok"},
        {Envelope({{"retorno", "7"}, {"erro", "Contratante inválido"}}), false, TipoMensagem::Erro, "Contratante inválido", "ANTIGO",
         "1|FindCard|01.234.567/0001-95||1|51|Contratante inválido"},
        {Envelope({{"mensagem.descricao", "sem código"}, {"mensagem.codigo", "0"}}), true, {}, "", "ANTIGO", "0||||||"},
        {Envelope({}), true, {}, "", "ANTIGO", "0||||||"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.resposta.toStdString());
        test::ServidorHttpTeste servidor({test::Resposta("POST", kCaminho, 200, caso.resposta)});
        auto t = Abre(servidor);
        CartaoTransportadora cartao(*t);
        if (caso.lanca) {
            EXPECT_ANY_THROW(cartao.Consulta());
        } else {
            const Recusa r = cartao.Consulta();
            EXPECT_EQ(r.tipo, caso.tipo);
            EXPECT_EQ(r.mensagem, QString::fromUtf8(caso.mensagem));
        }
        EXPECT_TRUE(t->QryTransportadora.FieldByName(QStringLiteral("STATUS")).AsString().startsWith(QString::fromUtf8(caso.status)));
        ASSERT_TRUE(F_Entidade2_Detalhe->PapelEditado());
        EXPECT_EQ(Log(), QString::fromUtf8(caso.log));
        t.reset();
        ui::FreeAndNil(F_Entidade2_Detalhe);
        ExecutaComoDono(QStringLiteral("DELETE FROM TORKA_MAT.INTEGRACAO_LOG"));
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.TRANSPORTADORA SET STATUS = 'ANTIGO' WHERE ID_ENTIDADE = 600"));
    }
}

// A message longer than the log's column is cut to it with the mark that says so: the row is
// written, and the answer still reaches the clerk whole.
TEST_F(CartaoPamCardTest, UmaMensagemMaiorQueAColunaGravaSuaLinhaCortada)
{
    const QByteArray longa(5000, 'x');
    test::ServidorHttpTeste servidor(
        {test::Resposta("POST", kCaminho, 200, Envelope({{"resultado", "7"}, {"mensagem", longa.constData()}}))});
    auto t = Abre(servidor);
    CartaoTransportadora cartao(*t);
    const Recusa r = cartao.Consulta();
    EXPECT_EQ(r.tipo, TipoMensagem::Erro);
    EXPECT_EQ(r.mensagem.size(), 5000);
    ASSERT_TRUE(F_Entidade2_Detalhe->PapelEditado());
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) || '|' || MAX(LENGTH(MENSAGEM_RETORNO)) || '|' || "
                                   "MAX(SUBSTR(MENSAGEM_RETORNO, -16)) FROM TORKA_MAT.INTEGRACAO_LOG")),
              QStringLiteral("1|4000| [texto cortado]"));
}

TEST_F(CartaoPamCardTest, SemCartaoOuSemCadastroDaApiNadaEnviado)
{
    struct Caso {
        const char* preparo;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"UPDATE TORKA_MAT.INTEGRACAO_RECURSO SET NOME_RECURSO = 'OUTRO'",
         "ATENÇÃO! Não foi encontrado nenhum cadastro do recurso referente a consulta de cartão da PamCard."},
        {"UPDATE TORKA_MAT.INTEGRACAO_API SET NOME = 'OUTRA'",
         "ATENÇÃO! Não foi encontrado nenhum cadastro de API referente a PamCard para executar a consulta."},
        {"UPDATE TORKA_VEN.TRANSPORTADORA SET NUMERO_CARTAO = NULL", "Não existe cartão cadastrado. Verifique."},
    };
    test::ServidorHttpTeste servidor({test::Resposta("POST", kCaminho, 200, Arquivo("consulta_encontrado.xml"))});
    for (const Caso& caso : casos) {
        ExecutaComoDono(QString::fromUtf8(caso.preparo));
        auto t = Abre(servidor);
        EXPECT_EQ(CartaoTransportadora(*t).Consulta().mensagem, QString::fromUtf8(caso.mensagem));
        t.reset();
        ui::FreeAndNil(F_Entidade2_Detalhe);
    }
    EXPECT_TRUE(servidor.requests().isEmpty());
    EXPECT_EQ(Log(), QStringLiteral("0||||||"));
}

TEST_F(CartaoPamCardTest, InclusaoDaPessoaEnviaOs28ItensEDaEmpresaOs31)
{
    test::ServidorHttpTeste servidor({test::Resposta("POST", kCaminho, 200, Arquivo("inclusao_ok.xml")),
                                      test::Resposta("POST", kCaminho, 200, Arquivo("inclusao_ok.xml"))});
    {
        auto t = Abre(servidor);
        const Recusa r = CartaoTransportadora(*t).IncluiCartao();
        EXPECT_EQ(r.tipo, TipoMensagem::Informacao);
        EXPECT_EQ(r.mensagem, QStringLiteral("\rmensagem.codigo - 0\rmensagem.descricao - Cartão incluído com sucesso"));
        ASSERT_TRUE(F_Entidade2_Detalhe->PapelEditado());
        t.reset();
        ui::FreeAndNil(F_Entidade2_Detalhe);
    }
    ASSERT_EQ(servidor.requests().size(), 1);
    EXPECT_EQ(test::XmlCanonico(servidor.requests().front().body), test::XmlCanonico(Arquivo("pedido_insertcard.xml")));
    EXPECT_EQ(Log(), QStringLiteral("1|InsertCardFreight|01.234.567/0001-95|Inclusão OK|0|51|Cartão incluído com sucesso"));
    const QString envio = Probe(QStringLiteral("SELECT JSON_ENVIO FROM TORKA_MAT.INTEGRACAO_LOG"));
    for (const char* segredo : {"529.982.247-25", "12345678", "15/07/1980", "33334444", "999998888"})
        EXPECT_FALSE(envio.contains(QLatin1String(segredo))) << segredo;
    EXPECT_TRUE(envio.contains(QStringLiteral("viagem.cartao.portador.endereco.reside.desde = 03/2019")));

    // A company carrier: its bearer typed on the card page and the company's three items.
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RNTRC, "
                                   "NUMERO_CARTAO, PORTADOR_NOME, PORTADOR_CPF) VALUES (500, 500, '7654321', '5000111122223333', "
                                   "'MARIA MOTORISTA', '111.444.777-35')"));
    auto t = Abre(servidor, 500);
    const auto itens = CartaoTransportadora(*t).ItensInclusao();
    ASSERT_TRUE(itens);
    const ItensPedido pares = TTComunicacaoPamCard::Itens(*itens);
    const auto valor = [&pares](const char* chave) {
        for (const auto& [k, v] : pares)
            if (k == QLatin1String(chave))
                return v;
        return QString();
    };
    EXPECT_EQ(valor("viagem.cartao.portador.nome"), QStringLiteral("MARIA MOTORISTA"));
    EXPECT_EQ(valor("viagem.cartao.portador.documento.numero"), QStringLiteral("111.444.777-35"));
    EXPECT_EQ(valor("viagem.cartao.empresa.cnpj"), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(valor("viagem.cartao.empresa.rntrc"), QStringLiteral("007654321"));
    EXPECT_EQ(itens->size(), 31u);
    EXPECT_EQ(valor("viagem.cartao.portador.uf.rg"), QString()) << "no bearer's RG state: not sent";
}

TEST_F(CartaoPamCardTest, SoPorTlsComOCertificadoVerificado)
{
    test::ServidorHttpTeste seguro({test::Resposta("POST", kCaminho, 200, Arquivo("consulta_encontrado.xml"))}, true);
    auto t = Abre(seguro);
    EXPECT_THROW(CartaoTransportadora(*t).Consulta(), net::soap::SoapTransportError) << "a certificate no one trusts";
    EXPECT_TRUE(seguro.requests().isEmpty());
    t.reset();
    for (const char* endereco : {"http://pamcard.example.com/sistemapamcard/services/WSTransacional",
                                 "http://127.evil.example.com/x"}) {
        DefineEnderecoPamCard(QLatin1String(endereco));
        const TTComunicacaoPamCard c{QString::fromLatin1(endereco)};
        EXPECT_THROW(c.getPamCard(TContext::cFinCard, {{TFields::fCartaoNum, QStringLiteral("1")}}), Exception) << endereco;
    }
}

TEST(ComunicacaoPamCard, ItensChavesERespostaComoTexto)
{
    const ItensPedido itens = TTComunicacaoPamCard::Itens({{TFields::fFreteItemValor, QStringLiteral("5")},
                                                           {TFields::fFreteItemTipo, QStringLiteral("A")},
                                                           {TFields::fCartaoNumero, QString()},
                                                           {TFields::fFreteItemValor, QStringLiteral("10")},
                                                           {TFields::fFreteItemTipo, QStringLiteral("B")},
                                                           {TFields::fFreteItemValor, QStringLiteral("20")},
                                                           {TFields::fCartaoNumero, QStringLiteral("9")}});
    const ItensPedido esperado = {{"viagem.frete.item0.valor", "5"},  {"viagem.frete.item1.tipo", "A"},
                                  {"viagem.frete.item1.valor", "10"}, {"viagem.frete.item2.tipo", "B"},
                                  {"viagem.frete.item2.valor", "20"}, {"viagem.cartao.numero", "9"}};
    EXPECT_EQ(itens, esperado);
    EXPECT_EQ(TTComunicacaoPamCard::fieldsTitle(TFields::fCartaoNum), TTComunicacaoPamCard::fieldsTitle(TFields::fCartaoNumero));
    EXPECT_EQ(TTComunicacaoPamCard::contextTitle(TContext::cCloseFreightContract), QStringLiteral("CloseFreightContract"));
    // 274 fields, the load profile at ordinal 84 and the numbered value key last.
    EXPECT_EQ(TTComunicacaoPamCard::fieldsTitle(static_cast<TFields>(84)), QStringLiteral("viagem.carga.perfil.id"));
    EXPECT_EQ(TTComunicacaoPamCard::fieldsTitle(static_cast<TFields>(85)), QStringLiteral("viagem.documento.qtde"));
    EXPECT_EQ(static_cast<int>(TFields::fFreteItemValor), 273);
    EXPECT_EQ(TTComunicacaoPamCard::fieldsTitle(TFields::FCargaPerfil), QStringLiteral("viagem.carga.perfil.id"));
    TReturnPamCard r;
    r.FArrayReturn = {{"a", "1"}, {"b", "x"}};
    EXPECT_EQ(r.toString(), QStringLiteral("\ra - 1\rb - x"));
    EXPECT_EQ(TReturnPamCard::TrocaVirgPPto(QStringLiteral("1.234,56")), QStringLiteral("1,234.56"));
    EXPECT_EQ(TReturnPamCard::TrocaVirgPPto(QStringLiteral("123")), QStringLiteral("123"));
    EXPECT_EQ(TReturnPamCard::status(TContext::cFindFleet), QString());
    EXPECT_EQ(CartaoTransportadora::ValorNoLog(QStringLiteral("viagem.cartao.numero"), QStringLiteral("12")), QStringLiteral("12"));
}

} // namespace
} // namespace torka::registry::testing
