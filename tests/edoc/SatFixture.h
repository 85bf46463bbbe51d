// The SAT coupons over EdocTest's database: the point-of-sale rows of company 1 and the SAT
// server's stand-in (data/manager/regras_sat.json) on the loopback HTTP server or in process.
//   PDV 10: SAT at 127.0.0.1 (the stand-in's port, DefinePortaSat), printed by the server on
//           "Caixa 1" (print kind E); PDV 11: the same device, the coupon's PDF printed here.
//   Coupon 1001 (PDV 10, anonymous CPF, typing): two items (a CSOSN 102 item with discounts,
//     PIS 49 and COFINS 03; an NCM 99 item of origin 9, CST 060, PIS and COFINS 01) and five
//     payments (two cash rows with the change of 2.50, a terminal card, a terminal card
//     cancelled at the terminal, a typed-in PIX).
//   1002 (PDV 10, CPF 12345678909 of José, typing); 1003 (CPF of a customer without a postal
//     code); 1004 (authorised, known cancelled by the stand-in); 1005 (PDV 11, authorised);
//     1006 (PDV 10, anonymous, typing, unknown to the stand-in on its first consult).
// The SAT log-in of company 1 is sealed under the test's key.
#pragma once

#include "EdocFixture.h"
#include "ManagerEmProcesso.h"
#include "ServidorManagerTeste.h"

namespace torka::edoc::testing {

inline const QString kCookieSat =
    QStringLiteral("ManagerAPIWeb=cnpj=12345678000195&grupo=gruposat&usuario=caixa&senha=s4t;");
inline const QString kRegrasSat = QStringLiteral("regras_sat.json");
inline const QString kChaveSat = QStringLiteral("CFe35261211111111111111599000040190001236543214");

inline const char* const kLinhasSat[] = {
    "INSERT INTO TORKA_PDV.PARAMETROS (CODIGO_EMPRESA, SAT_DELIMITADOR, CNPJ_SOFTWARE_HOUSE, IDENTIFICACAO_AMBIENTE_NFCE) "
    "VALUES (1, '|', '16716114000172', 2)",
    "INSERT INTO TORKA_PDV.PARAMETRO_EMPRESA (CODIGO_EMPRESA, SAT_ID_MODELO_DOCUMENTO) VALUES (1, 59)",
    "INSERT INTO TORKA_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA, NFCE_IMPRESSORA, FORMA_IMPRESSAO, SAT_SERIE, SAT_PORTA, "
    "SAT_IP, SAT_VERSAO, SAT_SIGN_AC) VALUES (10, 1, 'Caixa 1', 'E', '900004019', '1', '127.0.0.1', '0.08', "
    "'SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT')",
    "INSERT INTO TORKA_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA, NFCE_IMPRESSORA, FORMA_IMPRESSAO, SAT_SERIE, SAT_PORTA, "
    "SAT_IP, SAT_VERSAO, SAT_SIGN_AC) VALUES (11, 1, 'Caixa 2', 'P', '900004019', '1', '127.0.0.1', '0.08', "
    "'SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT')",
    "INSERT INTO TORKA_PDV.CIDADE (CODIGO_CIDADE, NOME, UF) VALUES (3541406, 'PRESIDENTE PRUDENTE', 'SP')",
    "INSERT INTO TORKA_PDV.CEP (CEP, CODIGO_CIDADE) VALUES ('19010000', 3541406)",
    "INSERT INTO TORKA_PDV.CLIENTE (SEQUENCIAL_CLIENTE, NOME, ENDERECO, NUMERO, BAIRRO, CEP) VALUES (5, 'José da Conceição', "
    "'Rua São João', NULL, 'Centro', '19010000')",
    "INSERT INTO TORKA_PDV.CLIENTE (SEQUENCIAL_CLIENTE, NOME, ENDERECO, NUMERO, BAIRRO) VALUES (6, 'Sem CEP', 'Rua A', '1', "
    "'Centro')",
    "INSERT INTO TORKA_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, DESCRICAO, CODIGO_SEFAZ, ATIVO) VALUES (1, 'DINHEIRO', '01', 1)",
    "INSERT INTO TORKA_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, DESCRICAO, CODIGO_SEFAZ, ATIVO) VALUES (2, 'CREDITO', '03', 1)",
    "INSERT INTO TORKA_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, DESCRICAO, CODIGO_SEFAZ, ATIVO) VALUES (3, 'DEBITO', '04', 1)",
    "INSERT INTO TORKA_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, DESCRICAO, CODIGO_SEFAZ, ATIVO) VALUES (4, 'PIX', '17', 1)",
    "INSERT INTO TORKA_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SEQUENCIAL_PDV, NUMERO_CUPOM, SITUACAO, CPF, CRIACAO_DATA, "
    "VALOR_TRIBUTOS_APROXIMADOS, VALOR_TROCO) VALUES (1001, 1, 10, 123, 'D', '00000000000', DATE '2026-12-19', 4.5, 2.5)",
    "INSERT INTO TORKA_PDV.CUPOM_ITEM (ID_CUPOM_ITEM, ID_CUPOM, CODIGO_PRODUTO, DESCRICAO, NCM, CEST, CFOP, UNIDADE, "
    "QUANTIDADE, VALOR_UNITARIO, VALOR_DESCONTO, VALOR_DESCONTO_VENDA, VALOR_TRIBUTOS_APROXIMADOS, ORIGEM, ICMS_CST, "
    "PIS_CST, VALOR_BASE_PIS, ALIQUOTA_PIS, COFINS_CST, VALOR_COFINS) VALUES (1, 1001, '7891000100103', 'Pão de Queijo nº 1', "
    "'1905.90.90', '17.062.00', '5102', 'UN', 2, 5.5, 0.5, 0.25, 1.2, 0, '102', '49', 10.5, 0.65, '03', 0.33)",
    "INSERT INTO TORKA_PDV.CUPOM_ITEM (ID_CUPOM_ITEM, ID_CUPOM, CODIGO_PRODUTO, DESCRICAO, NCM, CFOP, UNIDADE, QUANTIDADE, "
    "VALOR_UNITARIO, VALOR_TRIBUTOS_APROXIMADOS, VALOR_TRIBUTOS, ORIGEM, ICMS_CST, ALIQUOTA_ICMS, PIS_CST, VALOR_BASE_PIS, "
    "ALIQUOTA_PIS, COFINS_CST, VALOR_BASE_COFINS, ALIQUOTA_COFINS) VALUES (2, 1001, '7894900011517', 'Refrigerante Lata', '99', "
    "'5405', 'UN', 1, 7, 0, 1.1, 9, '060', 18, '01', 7, 1.65, '01', 7, 7.6)",
    "INSERT INTO TORKA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO, VALOR, ORIGEM) VALUES "
    "(1, 1001, 1, 10, 'M')",
    "INSERT INTO TORKA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO, VALOR) VALUES "
    "(2, 1001, 1, 5)",
    "INSERT INTO TORKA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO, VALOR, ORIGEM) VALUES "
    "(3, 1001, 2, 6, 'T')",
    "INSERT INTO TORKA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO, VALOR, ORIGEM) VALUES "
    "(4, 1001, 3, 3, 'T')",
    "INSERT INTO TORKA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO, VALOR, ORIGEM) VALUES "
    "(5, 1001, 4, 4, 'M')",
    "INSERT INTO TORKA_PDV.CUPOM_TEF (ID_CUPOM_TEF, ID_CUPOM_RECEBIMENTO, OPERACAO) VALUES (1, 3, 'CRT')",
    "INSERT INTO TORKA_PDV.CUPOM_TEF (ID_CUPOM_TEF, ID_CUPOM_RECEBIMENTO, OPERACAO) VALUES (2, 4, 'CRT')",
    "INSERT INTO TORKA_PDV.CUPOM_TEF (ID_CUPOM_TEF, ID_CUPOM_RECEBIMENTO, OPERACAO) VALUES (3, 4, 'CNC')",
    "INSERT INTO TORKA_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SEQUENCIAL_PDV, NUMERO_CUPOM, SITUACAO, CPF, SEQUENCIAL_CLIENTE, "
    "CRIACAO_DATA, VALOR_TRIBUTOS) VALUES (1002, 1, 10, 124, 'D', '12345678909', 5, DATE '2026-12-19', 0.8)",
    "INSERT INTO TORKA_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SEQUENCIAL_PDV, NUMERO_CUPOM, SITUACAO, CPF, SEQUENCIAL_CLIENTE, "
    "CRIACAO_DATA) VALUES (1003, 1, 10, 125, 'D', '12345678909', 6, DATE '2026-12-19')",
    "INSERT INTO TORKA_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SEQUENCIAL_PDV, NUMERO_CUPOM, SITUACAO, CPF, CHAVE_ACESSO, "
    "CRIACAO_DATA) VALUES (1004, 1, 10, 126, 'A', '00000000000', "
    "'CFe35261211111111111111599000040190001236543214', DATE '2026-12-19')",
    "INSERT INTO TORKA_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SEQUENCIAL_PDV, NUMERO_CUPOM, SITUACAO, CPF, CHAVE_ACESSO, "
    "CRIACAO_DATA) VALUES (1005, 1, 11, 127, 'A', '00000000000', "
    "'CFe35261211111111111111599000040190001236543214', DATE '2026-12-19')",
    "INSERT INTO TORKA_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SEQUENCIAL_PDV, NUMERO_CUPOM, SITUACAO, CPF, CRIACAO_DATA) "
    "VALUES (1006, 1, 10, 128, 'D', '00000000000', DATE '2026-12-19')",
};

class SatTest : public EdocTest {
protected:
    void SetUp() override
    {
        EdocTest::SetUp();
        auto dono = db::EngineSession::open(path);
        dono->startTransaction();
        for (const char* linha : kLinhasSat)
            dono->execute(QString::fromUtf8(linha));
        const QString valores[] = {QStringLiteral("12345678000195"), QStringLiteral("gruposat"), QStringLiteral("caixa"),
                                   QStringLiteral("s4t")};
        const char* const contextos[] = {"SAT_CNPJ", "SAT_GRUPO", "SAT_USUARIO", "SAT_SENHA"};
        QStringList selados;
        for (int i = 0; i < 4; ++i)
            selados << QLatin1Char('\'') + system::SelaSegredo(valores[i], QString::fromLatin1(contextos[i])) + QLatin1Char('\'');
        dono->execute(QStringLiteral("INSERT INTO TORKA_PDV.SAT_SERVIDOR (CODIGO_EMPRESA, CNPJ, GRUPO, USUARIO, SENHA) "
                                     "VALUES (1, %1)")
                          .arg(selados.join(QStringLiteral(", "))));
        dono->commit();
    }
    void DefinePortaSat(int porta)
    {
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_PDV.PDV SET SAT_PORTA = '%1'").arg(porta));
    }
    QString Situacao(int idCupom)
    {
        return Valor(QStringLiteral("SELECT SITUACAO FROM TORKA_PDV.CUPOM WHERE ID_CUPOM = %1").arg(idCupom)).AsString();
    }
    // Posts to a path of the stand-in, by their bodies.
    static QStringList Posts(const test::ServidorHttpTeste& servidor, const QString& caminho)
    {
        QStringList v;
        for (const auto& r : servidor.requests())
            if (r.method == "POST" && r.path == caminho)
                v << QString::fromUtf8(r.body);
        return v;
    }
};

} // namespace torka::edoc::testing
