// The point-of-sale coupons' fixture: the e-document database of EdocFixture.h with company
// 1's points of sale (1, 2 and 3 on line, 4 inactive), its server settings as the points of
// sale keep them (the stand-in's cookie, delimiter "|"), the payment forms and card
// operators, and coupon 100: an NFC-e of an anonymous consumer in typing, two items, paid in
// cash (with change) and by a card through the terminal. The coupons run on a second
// connection to the same file, as user ANA; the server is the in-process stand-in.
#pragma once

#include "EdocFixture.h"
#include "ManagerEmProcesso.h"

#include "edoc/server/nfce/CuponsNFCe.h"

#include <QTextEdit>

#include <memory>

namespace torka::edoc::testing {

inline const QString kChaveCupom = QStringLiteral("35261212345678000195650010000001231000001002");
// The same coupon keyed in offline contingency (emission type 9 at the 35th digit).
inline const QString kChaveCupomOffline = QStringLiteral("35261212345678000195650010000001249000001013");

inline const char* const kLinhasPdv[] = {
    "INSERT INTO TORKA_PDV.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, CGC, INSCRICAO_ESTADUAL, ENDERECO, NUMERO, "
    "BAIRRO, CODIGO_IBGE_CIDADE, CIDADE, UF, CEP, TELEFONE, REGIME_TRIBUTARIO) VALUES (1, 'FRIGORIFICO DEMO LTDA', 'DEMO', "
    "'12.345.678/0001-95', '562.377.111.111', 'RUA DAS FLORES', ' ', 'CENTRO', '3541406', 'Presidente Prudente', 'SP', "
    "'19010000', '(18) 3222-1000', 3)",
    "INSERT INTO TORKA_PDV.PARAMETROS (CODIGO_EMPRESA, EDOC_USUARIO, EDOC_HOST, EDOC_PORTA, EDOC_GRUPO, "
    "EDOC_HOST_HTTP_PERMITIDO, EDOC_DELIMITADOR, EDOC_MOTIVOS_CONTINGENCIA, VERSAO_XML_NFCE, VERSAO_XML, "
    "IDENTIFICACAO_AMBIENTE_NFCE, CNPJ_RESP_TECNICO, CONTATO_RESP_TECNICO, EMAIL_RESP_TECNICO, FONE_RESP_TECNICO) VALUES "
    "(1, 'usuario1', '127.0.0.1', '1', 'grupo1', '127.0.0.1', '|', 'Falha na internet;; Servidor SEFAZ fora ;  ', '4.00', "
    "'4.00', 1, '11222333000181', 'SUPORTE', 'suporte@exemplo.com.br', '1832221000')",
    "INSERT INTO TORKA_PDV.PARAMETROS_VENDA (CODIGO_EMPRESA, SERIE_NFE) VALUES (1, '2')",
    "INSERT INTO TORKA_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA, ATIVO, MODO_INTEGRACAO, TIPO_EMISSAO, SERIE_NOTA, "
    "FORMA_IMPRESSAO) VALUES (1, 1, 1, 'ONLINE', 1, '1', 'E')",
    "INSERT INTO TORKA_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA, ATIVO, MODO_INTEGRACAO, TIPO_EMISSAO, SERIE_NOTA, "
    "FORMA_IMPRESSAO) VALUES (2, 1, 1, 'ONLINE', 1, '2', 'L')",
    "INSERT INTO TORKA_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA, ATIVO, MODO_INTEGRACAO, TIPO_EMISSAO, SERIE_NOTA, "
    "FORMA_IMPRESSAO) VALUES (3, 1, 1, 'ONLINE', 1, '3', 'P')",
    "INSERT INTO TORKA_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA, ATIVO, MODO_INTEGRACAO, TIPO_EMISSAO) VALUES (4, 1, 0, "
    "'ONLINE', 1)",
    "INSERT INTO TORKA_PDV.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO) VALUES (7, '65', 'NFC-e')",
    "INSERT INTO TORKA_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, DESCRICAO, CODIGO_SEFAZ, ATIVO) VALUES (1, 'DINHEIRO', '01', 1)",
    "INSERT INTO TORKA_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, DESCRICAO, CODIGO_SEFAZ, ATIVO) VALUES (3, 'CARTAO', '03', 1)",
    "INSERT INTO TORKA_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, DESCRICAO, CODIGO_SEFAZ, ATIVO) VALUES (17, 'PIX', '17', 1)",
    "INSERT INTO TORKA_PDV.OPERADORA_CARTAO (ID_OPERADORA_CARTAO, DESCRICAO, ADMINISTRADORA, CNPJ) VALUES (1, 'VISA CREDITO', "
    "'REDE', '01425787000104')",
    "INSERT INTO TORKA_PDV.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, UTILIZA_INTERMEDIADOR, "
    "CNPJ_INTERMEDIADOR, IDENTIFICACAO_PERFIL) VALUES (5, 'MARKETPLACE', 1, '03007331000141', 'LOJA-DEMO')",
    "INSERT INTO TORKA_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SEQUENCIAL_PDV, ID_MODELO_DOCUMENTO_EFD, TIPO_NOTA, SERIE, "
    "NUMERO_CUPOM, CPF, SITUACAO, CHAVE_ACESSO, SENHA_CHAVE_ACESSO, TIPO_EMISSAO_NFCE, CRIACAO_DATA, CRIACAO_USER, "
    "DATA_EMISSAO, VALOR_TROCO) VALUES (100, 1, 1, 7, 'NFCE', '1', 123, '00000000000', 'D', "
    "'35261212345678000195650010000001231000001002', '00000100', 1, DATE '2026-12-01', 'CAIXA1', "
    "TO_DATE('01/12/2026 10:15:00', 'DD/MM/YYYY HH24:MI:SS'), 5)",
    "INSERT INTO TORKA_PDV.CUPOM_ITEM (ID_CUPOM_ITEM, ID_CUPOM, SEQUENCIAL_INS, CODIGO_PRODUTO, DESCRICAO, CODIGO_BARRA, NCM, "
    "CFOP, NATUREZA_OPERACAO, UNIDADE, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, ICMS_CST, VALOR_BASE_ICMS, ALIQUOTA_ICMS, "
    "VALOR_ICMS, PIS_CST, VALOR_BASE_PIS, ALIQUOTA_PIS, VALOR_PIS, COFINS_CST, VALOR_BASE_COFINS, ALIQUOTA_COFINS, "
    "VALOR_COFINS, VALOR_TRIBUTOS_APROXIMADOS) VALUES (1, 100, 1, '1001', 'PICANHA KG', '7891234567895', '0201.30.00', "
    "'5102', 'VENDA DE MERCADORIA', 'KG', 1.5, 60, 90, '000', 90, 18, 16.2, '01', 90, 1.65, 1.49, '01', 90, 7.6, 6.84, 25.5)",
    "INSERT INTO TORKA_PDV.CUPOM_ITEM (ID_CUPOM_ITEM, ID_CUPOM, SEQUENCIAL_INS, CODIGO_PRODUTO, DESCRICAO, NCM, CEST, CFOP, "
    "NATUREZA_OPERACAO, UNIDADE, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, VALOR_DESCONTO, ICMS_CST, VALOR_BASE_ST, "
    "ALIQUOTA_ST, VALOR_ST, PIS_CST, COFINS_CST, VALOR_TRIBUTOS) VALUES (2, 100, 2, '2002', 'CARVAO 5KG', '4402.90.00', "
    "'06.001.00', '5405', 'VENDA ST', 'UN', 2, 10, 20, 2, '060', 0, 0, 0, '04', '04', 3.1)",
    "INSERT INTO TORKA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO, ORIGEM, VALOR) VALUES "
    "(1, 100, 1, 'M', 50)",
    "INSERT INTO TORKA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO, ID_OPERADORA_CARTAO, ORIGEM, "
    "TIPO_PAGAMENTO, VALOR, AUTORIZACAO, OPERACOES_TEF) VALUES (2, 100, 3, 1, 'T', 3, 58, 'AUT123', 'CRT')",
};

class CupomTest : public EdocTest {
protected:
    void SetUp() override
    {
        EdocTest::SetUp();
        for (const char* linha : kLinhasPdv)
            ExecutaComoDono(QString::fromUtf8(linha));
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_PDV.PARAMETROS SET EDOC_SENHA = '%1' WHERE CODIGO_EMPRESA = 1")
                            .arg(system::SelaSegredo(QStringLiteral("s3cr3t"), QStringLiteral("EDOC_SENHA"))));
        sessaoCupom = db::EngineSession::open(path);
        db::oracle::OracleDialect::stateOf(*sessaoCupom)->user = "ANA";
        baseCupom = std::make_unique<db::Database>(QStringLiteral("Cupom_Teste"));
        baseCupom->SetHandle(sessaoCupom);
        DefineConexaoCupom(QStringLiteral("Cupom_Teste"));
        fitaPropria = std::make_unique<QTextEdit>();
        fita = fitaPropria.get();
    }
    void TearDown() override
    {
        cupons.reset();
        fitaPropria.reset();
        DefineConexaoCupom(QString());
        baseCupom.reset();
        sessaoCupom.reset();
        EdocTest::TearDown();
    }
    // The coupon operations of point of sale 1, in production, with the log origin given.
    CuponsNFCe& Cupons(TOrigemEnvio_Log origem = TOrigemEnvio_Log::oePDV, double pdv = 1)
    {
        cupons = std::make_unique<CuponsNFCe>([this, envia = manager.Transporte()](const net::HttpRequest& r) {
            if (observa)
                observa(r);
            return envia(r);
        });
        cupons->lblAmbiente = QStringLiteral("Produção");
        cupons->aviso = [this](const QString& t) { avisos << t; };
        cupons->erro = [this](const QString& t) { erros << t; };
        cupons->setarParametrosEDocNFCe(1, TTipoConexao::tcDBE, pdv, origem);
        return *cupons;
    }
    // A consult line of the server: the thirteen fields, "|" between them.
    static QByteArray Consulta(const QString& situacao, const QString& cstat, const QString& motivo,
                               const QString& chave = kChaveCupom, const QString& xml = QString())
    {
        return (QStringLiteral("135260000012345|") + chave + QLatin1Char('|') + cstat + QLatin1Char('|') + motivo +
                QLatin1Char('|') + situacao + QStringLiteral("|0||01/12/2026 10:20:00|01/12/2026 10:16:00|123|1|135260000099999|") +
                xml)
            .toUtf8();
    }
    QString CampoCupom(const char* coluna, double id = 100)
    {
        return ValorEmOutraConexao(QStringLiteral("SELECT %1 FROM TORKA_PDV.CUPOM WHERE ID_CUPOM = %2")
                                       .arg(QLatin1String(coluna))
                                       .arg(id));
    }
    int Contagem(const QString& prefixo) const
    {
        int n = 0;
        for (const QString& c : manager.Caminhos())
            if (c.startsWith(prefixo))
                ++n;
        return n;
    }

    ManagerEmProcesso manager;
    std::function<void(const net::HttpRequest&)> observa;  // sees each request before the stand-in answers
    std::shared_ptr<db::EngineSession> sessaoCupom;
    std::unique_ptr<db::Database> baseCupom;
    std::unique_ptr<CuponsNFCe> cupons;
    std::unique_ptr<QTextEdit> fitaPropria;
    QTextEdit* fita = nullptr;
    QStringList avisos, erros;
};

} // namespace torka::edoc::testing
