// The carrier row without screen: a new row takes the entity's data and the defaults and is
// written with one link row inside the entity editor's transaction (a second process sees it
// after the commit); each save check refuses with its message and writes nothing; the
// subcontracting type follows the person type; an emptied manager code removes the manager; the
// code edits show their description and refuse an unknown code where the row asks for one.
#include "TransportadoraFixture.h"

#include "platform/db/Field.h"

namespace torka::registry::testing {
namespace {

const char* const kLinha =
    "SELECT T.PLACA_VEICULO || '|' || T.RAZAO_SOCIAL || '|' || T.CGC || '|' || NVL(TO_CHAR(T.TIPO_EMITENTE), 'nulo') || '|' || "
    "T.TIPO_TRANSPORTADOR || '|' || T.FORMA_DESCONTO || '|' || T.ACEITA_OBS_SUBCONTRATO || '|' || (SELECT COUNT(*) FROM "
    "TORKA_VEN.RELACIONAMENTO_ENTIDADE R WHERE R.ID_ENTIDADE = T.ID_ENTIDADE AND R.ID_TIPO_ENTIDADE = 14) FROM "
    "TORKA_VEN.TRANSPORTADORA T WHERE T.SEQUENCIAL_TRANSPORTADORA = 600";

TEST_F(TransportadoraTest, NovaComOsPadroesGravaUmaLigacaoSoUmaVez)
{
    TF_Entidade2_Detalhe& entidade = Entidade(600);
    {
        CadastroTransportadora t(entidade.cadastro);
        ASSERT_TRUE(t.Abre());
        EXPECT_EQ(t.CNPJ_Empresa, QStringLiteral("01.234.567/0001-95")) << "the company's CNPJ as text";
        EXPECT_TRUE(t.QryTransportadora.IsEmpty());
        t.Edita();
        for (const auto& [coluna, esperado] : {std::pair{"ID_ENTIDADE", "600"}, {"INSCRICAO_ESTADUAL", "ISENTO"},
                                               {"TELEFONE", "(44)3333-4444"}, {"GERA_CTRC", "0"}, {"MDFE_GERAR", "0"},
                                               {"SUBCONTRATADO", "0"}, {"CAPACIDADE_M3", "0"}})
            EXPECT_EQ(t.QryTransportadora.FieldByName(QLatin1String(coluna)).AsString(), QLatin1String(esperado)) << coluna;
        Define(t, "PLACA_VEICULO", Variant(QStringLiteral("abc1d23")));
        ASSERT_TRUE(t.Grava());
    }
    ASSERT_TRUE(entidade.PapelEditado());
    EXPECT_EQ(Probe(QString::fromLatin1(kLinha)),
              QStringLiteral("ABC1D23|JOSE CAMINHONEIRO|529.982.247-25|nulo|NS|R|1|1"));
    EXPECT_TRUE(entidade.cadastro.Possui(Papel::Transportadora));

    // Saved again: the change, and still one link row.
    {
        CadastroTransportadora t(entidade.cadastro);
        ASSERT_TRUE(t.Abre());
        t.Edita();
        EXPECT_EQ(t.QryTransportadora.State(), db::DataSetState::Edit);
        Define(t, "PLACA_VEICULO", Variant(QStringLiteral("XYZ9K87")));
        ASSERT_TRUE(t.Grava());
    }
    ASSERT_TRUE(entidade.PapelEditado());
    EXPECT_EQ(Probe(QString::fromLatin1(kLinha)),
              QStringLiteral("XYZ9K87|JOSE CAMINHONEIRO|529.982.247-25|nulo|NS|R|1|1"));
}

TEST_F(TransportadoraTest, CadaRecusaDoGravarComSuaMensagemENadaEscrito)
{
    struct Caso {
        std::function<void(CadastroTransportadora&)> preenche;
        const char* mensagem;
        const char* controle;
    };
    const auto cte = [](CadastroTransportadora& t) { t.DefineCte(true); };
    const Caso casos[] = {
        {cte, "ATENÇÃO: É necessário informar o campo \"Série\" na aba Conhecimento de Transporte!", "edtSerieTransporte"},
        {[&](CadastroTransportadora& t) {
             cte(t);
             Define(t, "SERIE_TRANSPORTE", Variant(QStringLiteral("1")));
             t.DefineSerieForaEstado(true);
         },
         "ATENÇÃO: É necessário informar o campo \"Série Fora do Estado\" na aba Conhecimento de Transporte!",
         "edtSerieForaEstado"},
        {[&](CadastroTransportadora& t) {
             cte(t);
             Define(t, "SERIE_TRANSPORTE", Variant(QStringLiteral("1")));
         },
         "ATENÇÃO: É necessário informar o campo \"Situação Tributária\" na aba Conhecimento de Transporte!",
         "edtSituacaoTributariaPisCofins"},
        {[&](CadastroTransportadora& t) {
             cte(t);
             Define(t, "SERIE_TRANSPORTE", Variant(QStringLiteral("1")));
             Define(t, "SITUACAO_TRIBUTARIA_PIS_COFINS", Variant(QStringLiteral("50")));
         },
         "ATENÇÃO: Situação Tributária inválida! Selecione uma Situação Tributária de Saída!", "edtSituacaoTributariaPisCofins"},
        {[](CadastroTransportadora& t) {
             t.DefineMdfe(true);
             t.DefineTipoEmitente(2);
             Define(t, "SEQUENCIAL_CATEGORIA_PEDIDO", Variant(1));
         },
         "ATENÇÃO! É necessário informar o Número de Série na aba Manifesto de Documentos Fiscais!", "cxGridSerieEmpresa"},
        {[](CadastroTransportadora& t) { Define(t, "SUBCONTRATADO", Variant(1)); },
         "ATENÇÃO: É necessário informar o Tipo de Subcontratação.", "PageControlFreteVenda"},
        {[](CadastroTransportadora& t) {
             t.DefineSubcontratado(true);
             t.EscolheTipoSubcontratacao(QStringLiteral("CI"));
         },
         "ATENÇÃO! É necessário informar a \"Empresa Local\" na aba Frete Venda, por favor verifique.", "dbeEmpresaLocalPag"},
        {[](CadastroTransportadora& t) { Define(t, "CODIGO_GERENTE", Variant(500)); },
         "ATENÇÃO! Gerente não localizado, por favor verifique!", "edtGerente"},
        {[](CadastroTransportadora& t) { Define(t, "NUMERO_CONTA", Variant(9999)); }, nullptr, nullptr},
    };
    TF_Entidade2_Detalhe& entidade = Entidade(600);
    for (const Caso& caso : casos) {
        CadastroTransportadora t(entidade.cadastro);
        std::vector<Recusa> recusas;
        t.mostra = [&](const Recusa& r) { recusas.push_back(r); };
        ASSERT_TRUE(t.Abre());
        t.Edita();
        caso.preenche(t);
        const bool gravou = t.Grava();
        if (!caso.mensagem) {
            // An unknown account number only leaves the account empty.
            EXPECT_TRUE(gravou);
            EXPECT_TRUE(recusas.empty());
            EXPECT_TRUE(t.QryTransportadora.FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL")).IsNull());
            entidade.cadastro.Descarta();
            entidade.PreparaDetalhe(600, false);
            continue;
        }
        EXPECT_FALSE(gravou) << caso.mensagem;
        ASSERT_EQ(recusas.size(), 1u) << caso.mensagem;
        EXPECT_EQ(recusas.front().mensagem, QString::fromUtf8(caso.mensagem));
        EXPECT_EQ(recusas.front().campo, QLatin1String(caso.controle));
        EXPECT_TRUE(t.Editando()) << "the typed values stay";
    }
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.TRANSPORTADORA WHERE ID_ENTIDADE = 600")), QStringLiteral("0"));
}

TEST_F(TransportadoraTest, CteDesligadoLimpaSeriesETaxas)
{
    CadastroTransportadora t(Entidade(600).cadastro);
    ASSERT_TRUE(t.Abre());
    t.DefineCte(true);
    EXPECT_EQ(t.QryTransportadora.FieldByName(QStringLiteral("ALIQUOTA_PIS")).AsString(), QStringLiteral("0"));
    for (const auto& [coluna, valor] : {std::pair{"SERIE_TRANSPORTE", "1"}, {"SITUACAO_TRIBUTARIA_PIS_COFINS", "01"},
                                        {"ALIQUOTA_COFINS", "7.6"}, {"RNTRC", "12345678"}, {"SERIE_TRANSPORTE_FORA_ESTADO", "2"}})
        Define(t, coluna, Variant(QLatin1String(valor)));
    t.DefineCte(false);
    for (const char* coluna : {"SERIE_TRANSPORTE", "SITUACAO_TRIBUTARIA_PIS_COFINS", "ALIQUOTA_PIS", "ALIQUOTA_COFINS", "RNTRC",
                               "SERIE_TRANSPORTE_FORA_ESTADO"})
        EXPECT_TRUE(t.QryTransportadora.FieldByName(QLatin1String(coluna)).IsNull()) << coluna;
    // The RNTRC stays while the MDF-e needs it.
    t.DefineMdfe(true);
    Define(t, "RNTRC", Variant(QStringLiteral("12345678")));
    t.DefineCte(false);
    EXPECT_EQ(t.QryTransportadora.FieldByName(QStringLiteral("RNTRC")).AsString(), QStringLiteral("12345678"));
}

TEST_F(TransportadoraTest, TipoDeSubcontratacaoPeloTipoDePessoaEPadroesDaCartaFrete)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET CTE_VALIDA_CAD_SUBCONTRATADO = 1, CTE_EMPRESA_TITULO_CF = 1, "
                                   "CTE_ESPECIE_TITULO_CF = 31, CTE_CODIGO_EMPENHO_CF = 4101"));
    const auto tipo = [](CadastroTransportadora& t) {
        return t.QryTransportadora.FieldByName(QStringLiteral("TIPO_SUBCONTRATACAO")).AsString();
    };
    {
        TF_Entidade2_Detalhe& empresa = Entidade(500);
        CadastroTransportadora t(empresa.cadastro);
        ASSERT_TRUE(t.Abre());
        t.DefineSubcontratado(true);
        EXPECT_EQ(tipo(t), QStringLiteral("CF")) << "a company is proposed the freight letter";
        for (const char* outro : {"CC", "CI", "CA"}) {
            const auto r = t.EscolheTipoSubcontratacao(QLatin1String(outro));
            ASSERT_TRUE(r) << outro;
            EXPECT_EQ(r->mensagem, QStringLiteral("Para Transportadora do tipo Juridica só é permitido selecionar o Tipo "
                                                  "Subcontratação - Carta Frete."));
            EXPECT_EQ(tipo(t), QStringLiteral("CF"));
        }
        EXPECT_FALSE(t.EscolheTipoSubcontratacao(QStringLiteral("CF")));
        for (const auto& [coluna, esperado] : {std::pair{"EMPRESA_LOCAL_PAGAR", "1"}, {"CODIGO_ESPECIE", "CF"},
                                               {"CODIGO_EMPENHO_PAGAR", "4101"}, {"DESCRICAO_EMPENHO", "FRETES A PAGAR"}})
            EXPECT_EQ(t.QryTransportadora.FieldByName(QLatin1String(coluna)).AsString(), QLatin1String(esperado)) << coluna;
        // Filled once: a company already chosen is kept.
        Define(t, "EMPRESA_LOCAL_PAGAR", Variant(2));
        t.EscolheTipoSubcontratacao(QStringLiteral("CF"));
        EXPECT_EQ(t.QryTransportadora.FieldByName(QStringLiteral("EMPRESA_LOCAL_PAGAR")).AsString(), QStringLiteral("2"));
        Define(t, "EMPRESA_LOCAL_PAGAR", Variant(1));
        ASSERT_TRUE(t.Grava());
        EXPECT_EQ(t.QryTransportadora.FieldByName(QStringLiteral("ESPECIE_TITULO_PAGAR")).AsString(), QStringLiteral("31"));
        ui::FreeAndNil(F_Entidade2_Detalhe);
    }
    TF_Entidade2_Detalhe& pessoa = Entidade(600);
    CadastroTransportadora t(pessoa.cadastro);
    ASSERT_TRUE(t.Abre());
    t.DefineSubcontratado(true);
    EXPECT_EQ(tipo(t), QStringLiteral("CC"));
    const QString mensagemPessoa = QStringLiteral("Para Transportadora do tipo Fisica só é permitido selecionar os Tipos "
                                                  "Subcontratação - Conta Corrente e CIOT Manual.");
    ASSERT_TRUE(t.EscolheTipoSubcontratacao(QStringLiteral("CF")));
    EXPECT_EQ(tipo(t), QStringLiteral("CC"));
    EXPECT_FALSE(t.EscolheTipoSubcontratacao(QStringLiteral("CI")));
    const auto r = t.EscolheTipoSubcontratacao(QStringLiteral("CA"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->mensagem, mensagemPessoa);
    EXPECT_EQ(tipo(t), QStringLiteral("CI")) << "back to the stored CIOT";
    // Not subcontracted any more: the type and the payable go.
    t.DefineSubcontratado(false);
    EXPECT_TRUE(t.QryTransportadora.FieldByName(QStringLiteral("TIPO_SUBCONTRATACAO")).IsNull());
}

TEST_F(TransportadoraTest, GerenteApagadoSaiDaLinha)
{
    TF_Entidade2_Detalhe& entidade = Entidade(500);
    const QString gerente = QStringLiteral("SELECT NVL(TO_CHAR(ID_ENTIDADE_GERENTE), 'nenhum') FROM TORKA_VEN.TRANSPORTADORA WHERE "
                                           "ID_ENTIDADE = 500");
    for (const auto& [codigo, esperado] : {std::pair{Variant(600), "600"}, {Variant(), "nenhum"}}) {
        CadastroTransportadora t(entidade.cadastro);
        ASSERT_TRUE(t.Abre());
        t.Edita();
        Define(t, "CODIGO_GERENTE", codigo);
        EXPECT_FALSE(t.SaiGerente());
        ASSERT_TRUE(t.Grava());
        ASSERT_TRUE(entidade.PapelEditado());
        EXPECT_EQ(Probe(gerente), QLatin1String(esperado));
    }
}

TEST_F(TransportadoraTest, CodigosMostramSuaDescricaoEODesconhecidoERecusado)
{
    for (const char* sql : {"INSERT INTO TORKA_VEN.CALCULO_FRETE (ID_CALCULO_FRETE, DESCRICAO) VALUES (1, 'POR KM')",
                            "INSERT INTO TORKA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, MANIFESTO_ELETRONICO) "
                            "VALUES (3, 'MDFE', 1)",
                            "INSERT INTO TORKA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, MANIFESTO_ELETRONICO) "
                            "VALUES (4, 'BALCAO', 0)",
                            "INSERT INTO TORKA_MAT.CATEGORIA_NOTA_ENTRADA (ID_CATEGORIA, DESCRICAO) VALUES (2, 'FRETE')",
                            "INSERT INTO TORKA.AUTO_TEXTO (ID_AUTO_TEXTO, NOME, ID_PROCESSO_NOTIFICACAO) VALUES (5, 'AVISO CARGA', 3)",
                            "INSERT INTO TORKA.AUTO_TEXTO (ID_AUTO_TEXTO, NOME, ID_PROCESSO_NOTIFICACAO) VALUES (6, 'BOLETO', 1)"})
        ExecutaComoDono(QString::fromLatin1(sql));
    CadastroTransportadora t(Entidade(600).cadastro);
    ASSERT_TRUE(t.Abre());
    // A browsed row: the freight method's exit looks nothing up; the paying company's starts the row.
    EXPECT_FALSE(t.SaiCodigo(QStringLiteral("DBEdit2")));
    EXPECT_FALSE(t.Editando());
    EXPECT_FALSE(t.SaiCodigo(QStringLiteral("dbeEmpresaLocalPag")));
    EXPECT_TRUE(t.Editando());
    struct Caso {
        const char* controle;
        const char* coluna;
        const char* colunaDescricao;
        Variant codigo;
        const char* descricao;
        const char* recusa;
    };
    const Caso casos[] = {
        {"dbeEmpresaLocalPag", "EMPRESA_LOCAL_PAGAR", "DESCRICAO_LOCAL_PAGAR", Variant(1), "FRIGORIFICO DEMO LTDA", ""},
        {"dbeEmpresaLocalPag", "EMPRESA_LOCAL_PAGAR", "DESCRICAO_LOCAL_PAGAR", Variant(99), "", "ATENÇÃO! Empresa Local não localizada, por favor verifique!"},
        {"DBEdit2", "ID_CALCULO_FRETE_COMPRA", "DESCRICAO_CALCULO_FRETE_COMPRA", Variant(1), "POR KM", ""},
        {"DBEdit2", "ID_CALCULO_FRETE_COMPRA", "DESCRICAO_CALCULO_FRETE_COMPRA", Variant(7), "", ""},
        {"edtCategoriaPedido", "SEQUENCIAL_CATEGORIA_PEDIDO", "DESCRICAO_CATEGORIA_PEDIDO", Variant(3), "MDFE", ""},
        {"edtCategoriaPedido", "SEQUENCIAL_CATEGORIA_PEDIDO", "DESCRICAO_CATEGORIA_PEDIDO", Variant(), "<Nenhuma>", ""},
        {"edtCategoriaPedido", "SEQUENCIAL_CATEGORIA_PEDIDO", "DESCRICAO_CATEGORIA_PEDIDO", Variant(4), "<Nenhuma>", "Categoria inválida ou não cadastrada."},
        {"DBEdit5", "SEQUENCIAL_CATEGORIA_ENTRADA", "DESCRICAO_CATEGORIA", Variant(2), "FRETE", ""},
        {"dbeEspecieTituloPag", "CODIGO_ESPECIE", "DESCRICAO_ESPECIE_TITULO", Variant(QStringLiteral("CF")), "CARTA FRETE", ""},
        {"dbeEspecieTituloPag", "CODIGO_ESPECIE", "DESCRICAO_ESPECIE_TITULO", Variant(QStringLiteral("ZZ")), "", "ATENÇÃO! Espécie do Título não localizada, por favor verifique!"},
        {"dbeContaContabilPag", "CODIGO_EMPENHO_PAGAR", "DESCRICAO_EMPENHO", Variant(4101), "FRETES A PAGAR", ""},
        {"dbeContaContabilPag", "CODIGO_EMPENHO_PAGAR", "DESCRICAO_EMPENHO", Variant(9), "", "ATENÇÃO! Conta Contábil não localizada, por favor verifique!"},
        {"edtAutoTextoTransp", "ID_AUTO_TEXTO", "DESCRICAO_AUTO_TEXTO", Variant(5), "AVISO CARGA", ""},
        {"edtAutoTextoTransp", "ID_AUTO_TEXTO", "DESCRICAO_AUTO_TEXTO", Variant(6), "", "ATENÇÃO! Auto Texto não localizado. Por favor verifique."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.controle);
        t.Edita();
        Define(t, c.coluna, c.codigo);
        const std::optional<Recusa> r = t.SaiCodigo(QLatin1String(c.controle));
        EXPECT_EQ(r ? r->mensagem : QString(), QString::fromUtf8(c.recusa));
        if (r)
            EXPECT_EQ(r->campo, QLatin1String(c.controle)) << "the focus goes back";
        EXPECT_EQ(t.QryTransportadora.FieldByName(QLatin1String(c.colunaDescricao)).AsString(), QString::fromUtf8(c.descricao));
    }
}

TEST_F(TransportadoraTest, CtrcPedeMetodoQueDebitaEGeraTituloTaxaEEmailLimpamAoDesligar)
{
    for (const char* sql : {"INSERT INTO TORKA_FIN.ESPECIE_COMISSAO (SEQUENCIAL_ESPECIE_COMISSAO, DESCRICAO, OPERACAO, "
                            "GERAR_TITULO) VALUES (1, 'FRETE DEBITO', 'D', 1)",
                            "INSERT INTO TORKA_FIN.ESPECIE_COMISSAO (SEQUENCIAL_ESPECIE_COMISSAO, DESCRICAO, OPERACAO, "
                            "GERAR_TITULO) VALUES (2, 'FRETE CREDITO', 'C', 1)",
                            "INSERT INTO TORKA_VEN.CALCULO_FRETE (ID_CALCULO_FRETE, DESCRICAO, SEQUENCIAL_ESPECIE_COMISSAO) "
                            "VALUES (1, 'POR KM', 1)",
                            "INSERT INTO TORKA_VEN.CALCULO_FRETE (ID_CALCULO_FRETE, DESCRICAO, SEQUENCIAL_ESPECIE_COMISSAO) "
                            "VALUES (2, 'POR PESO', 2)"})
        ExecutaComoDono(QString::fromLatin1(sql));
    CadastroTransportadora t(Entidade(600).cadastro);
    ASSERT_TRUE(t.Abre());
    t.Edita();
    const char* const kMetodo =
        "O método de cálculo tem que estar configurado para espécie de comissão de operação \"Débito\" e \"Gerar Título\"!";
    const std::pair<Variant, const char*> casos[] = {
        {Variant(), "Defina um método de cálculo!"}, {Variant(2), kMetodo}, {Variant(1), ""}};
    for (const auto& [metodo, recusa] : casos) {
        Define(t, "ID_CALCULO_FRETE_COMPRA", metodo);
        Define(t, "GERA_CTRC", Variant(1));
        const std::optional<Recusa> r = t.VerificaCtrc();
        EXPECT_EQ(r ? r->mensagem : QString(), QString::fromUtf8(recusa));
        EXPECT_EQ(t.QryTransportadora.FieldByName(QStringLiteral("GERA_CTRC")).AsInteger(), r ? 0 : 1) << "a refusal unchecks";
        if (r)
            EXPECT_EQ(r->campo, QStringLiteral("DBEdit2"));
    }
    for (const char* c : {"DESCONTAR_TAXA_MONITORAMENTO", "TIPO_COMESTIVEL", "TIPO_NAO_COMESTIVEL"})
        Define(t, c, Variant(1));
    Define(t, "TAXA_MONITORAMENTO", Variant(12.5));
    Define(t, "ID_AUTO_TEXTO", Variant(5));
    t.DefineTaxaMonitoramento(true);
    t.DefineEnvioEmail(true);
    EXPECT_EQ(t.QryTransportadora.FieldByName(QStringLiteral("TAXA_MONITORAMENTO")).AsFloat(), 12.5) << "on keeps them";
    t.DefineTaxaMonitoramento(false);
    t.DefineEnvioEmail(false);
    const auto valor = [&t](const char* c) { return t.QryTransportadora.FieldByName(QLatin1String(c)).AsString(); };
    EXPECT_EQ(valor("TIPO_COMESTIVEL") + valor("TIPO_NAO_COMESTIVEL") + u'|' + valor("TAXA_MONITORAMENTO") + u'|' +
                  valor("ID_AUTO_TEXTO"),
              QStringLiteral("00||"));
}

} // namespace
} // namespace torka::registry::testing
