// The bench database of the point-of-sale coupons: company 1's point of sale 1 and coupon 100,
// an anonymous consumer's NFC-e of 200 items paid in cash, on a fresh embedded database, and
// the e-document server's answers of an authorised send, in process.
#pragma once

#include "edoc/server/nfce/CuponsNFCe.h"

#include "core/FuncoesSql.h"
#include "platform/db/Database.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Query.h"
#include "platform/db/Schema.h"
#include "platform/system/SeloSegredo.h"
#include "SourceDir.h"
#include "UsuarioJoao.h"

#include <QTemporaryDir>
#include <QUrl>

#include <memory>
#include <string>

namespace torka::bench {

inline constexpr int kItens = 200;
inline const QString kChave = QStringLiteral("35261212345678000195650010000001231000001002");

struct Bancada {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> database;

    Bancada()
    {
        system::DefineArquivoChaveSegredos(dir.filePath(QStringLiteral("segredos.chave")));
        const QString arquivo = dir.filePath(QStringLiteral("torka.db"));
        auto dono = db::createDatabase(arquivo, test::sourcePath(QStringLiteral("db/schema")));
        const std::string senha = system::SelaSegredo(QStringLiteral("s3cr3t"), QStringLiteral("EDOC_SENHA")).toStdString();
        dono->exec("INSERT INTO torka_pdv__empresa (codigo_empresa, razao_social, cgc, endereco, codigo_ibge_cidade, cidade, uf, "
                   "regime_tributario) VALUES (1, 'FRIGORIFICO DEMO LTDA', '12.345.678/0001-95', 'RUA A', '3541406', "
                   "'Presidente Prudente', 'SP', 3)");
        dono->exec("INSERT INTO torka_pdv__parametros (codigo_empresa, edoc_usuario, edoc_host, edoc_porta, edoc_grupo, edoc_senha, "
                   "edoc_host_http_permitido, edoc_delimitador, versao_xml_nfce, versao_xml, identificacao_ambiente_nfce) VALUES "
                   "(1, 'usuario1', '127.0.0.1', '1', 'grupo1', '" + senha + "', '127.0.0.1', '|', '4.00', '4.00', 1)");
        dono->exec("INSERT INTO torka_pdv__pdv (sequencial_pdv, codigo_empresa, ativo, modo_integracao, tipo_emissao, forma_impressao) "
                   "VALUES (1, 1, 1, 'ONLINE', 1, 'E')");
        dono->exec("INSERT INTO torka_pdv__modelo_documento_efd (id_modelo_documento_efd, codigo) VALUES (7, '65')");
        dono->exec("INSERT INTO torka_pdv__forma_pagamento (id_forma_pagamento, codigo_sefaz, ativo) VALUES (1, '01', 1)");
        dono->exec("INSERT INTO torka_pdv__cupom (id_cupom, codigo_empresa, sequencial_pdv, id_modelo_documento_efd, tipo_nota, "
                   "serie, numero_cupom, cpf, situacao, chave_acesso, tipo_emissao_nfce, criacao_data, data_emissao) VALUES "
                   "(100, 1, 1, 7, 'NFCE', '1', 123, '00000000000', 'D', '" + kChave.toStdString() + "', 1, "
                   "'2026-12-01 10:00:00', '2026-12-01 10:15:00')");
        dono->exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(kItens) +
                   ") INSERT INTO torka_pdv__cupom_item (id_cupom_item, id_cupom, sequencial_ins, codigo_produto, descricao, "
                   "codigo_barra, ncm, cfop, natureza_operacao, unidade, quantidade, valor_unitario, valor_total, icms_cst, "
                   "valor_base_icms, aliquota_icms, valor_icms, pis_cst, valor_base_pis, aliquota_pis, valor_pis, cofins_cst, "
                   "valor_base_cofins, aliquota_cofins, valor_cofins, valor_tributos_aproximados) SELECT i, 100, i, 'P' || i, "
                   "'PRODUTO ' || i, '7891234567895', '02013000', '5102', 'VENDA', 'KG', 1, 10, 10, '000', 10, 18, 1.8, '01', "
                   "10, 1.65, 0.17, '01', 10, 7.6, 0.76, 2.5 FROM n");
        dono->exec("INSERT INTO torka_pdv__cupom_recebimento (id_cupom_recebimento, id_cupom, id_forma_pagamento, origem, valor) "
                   "VALUES (1, 100, 1, 'M', 2000)");
        database = bench::AbreComoJoao(std::move(dono), arquivo);
        RegistraFuncoesSql();
        edoc::DefineConexaoCupom(QStringLiteral("Data_Base"));
    }
};

inline Bancada& bancada()
{
    static Bancada* b = new Bancada;  // left to the end of the process
    return *b;
}

// The stand-in's answers: no automatic numbering, the batch received, the coupon authorised.
inline net::HttpResponse Servidor(const net::HttpRequest& r)
{
    net::HttpResponse resposta;
    resposta.status = 200;
    const QString caminho = QUrl(r.url).path();
    if (caminho.endsWith(QLatin1String("/modo")))
        resposta.body = "NumeroAutomatico=0";
    else if (caminho.endsWith(QLatin1String("/envia")))
        resposta.body = "1|Lote recebido";
    else
        resposta.body = ("135260000012345|" + kChave + "|100|Autorizado o uso da NF-e|AUTORIZADA|0|||01/12/2026 10:16:00|123|1||"
                         "<nfeProc versao=\"4.00\"/>")
                            .toUtf8();
    return resposta;
}

} // namespace torka::bench
