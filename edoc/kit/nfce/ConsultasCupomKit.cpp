// The kit-mode screen's tag queries of a coupon's TX2: the coupons' checked-in queries
// (ConsultasTX2NFCe) with what this screen writes its own way. A query that no longer holds
// the text a difference replaces is a programming error, raised at once.
#include "edoc/kit/nfce/CuponsKit.h"

#include "edoc/server/nfce/ConsultasTX2NFCe.h"
#include "platform/values/Exceptions.h"

namespace torka::edoc::kit {

namespace {

QString Troca(QString sql, const char* antes, const char* depois)
{
    const QString de = QString::fromUtf8(antes);
    if (!sql.contains(de))
        throw Exception(QStringLiteral("Consulta do TX2 do cupom sem o trecho: ") + de);
    return sql.replace(de, QString::fromUtf8(depois));
}

} // namespace

QString SqlTagsNFCeKit()
{
    // ID_A03: the send's kind word as the send names it ("NFCE" or "NFE") before the key.
    return Troca(SqlTagsNFCe(), "CASE WHEN :PTIPO_ENVIO = 'NFE' THEN 'NFe' ELSE 'NFCe' END || c.chave_acesso AS ID_A03",
                 ":PTIPO_ENVIO || c.chave_acesso AS ID_A03");
}

QString SqlTagsNFCeItemKit()
{
    // The screen's environment letter marks the first item of a homologation coupon too; the
    // barcodes outside GTIN have no column (the items keep GTIN codes only) and the item's
    // additions are VOUTRO_I17A, so those three tags stay empty.
    QString sql = Troca(SqlTagsNFCeItem(), "CASE WHEN p.identificacao_ambiente_nfce = 2 AND i.sequencial_ins =",
                        "CASE WHEN (:AMBIENTE = 'H' OR p.identificacao_ambiente_nfce = 2) AND i.sequencial_ins =");
    return Troca(sql, "       i.id_cupom AS ID_CUPOM\n  FROM torka_pdv.cupom_item i",
                 "       NULL AS cBarra_I03a,\n       NULL AS cBarraTrib_I71,\n       NULL AS vOutro_I17a,\n"
                 "       i.id_cupom AS ID_CUPOM\n  FROM torka_pdv.cupom_item i");
}

QString SqlParteNFCeKit()
{
    // Technical note 2023.004 (1.11): the card payment's beneficiary is the issuing company;
    // the payment is processed where the coupon is issued, so CNPJPag and UFPag stay empty.
    QString sql = Troca(SqlParteNFCe(), "       r.id_cupom_recebimento AS ID_CUPOM_RECEBIMENTO",
                        "       NULL AS CNPJPag_YA03c,\n       NULL AS UFPag_YA03d,\n"
                        "       CASE WHEN (r.origem = 'T' OR r.tipo_pagamento = 3) AND "
                        "torka_pdv.datavigencianotatecnica(c.codigo_empresa, NVL(:MODELO_DOC, '65'), "
                        "CASE WHEN :AMBIENTE = 'H' THEN 2 ELSE 1 END, '2023.004', '1.11') <= SYSDATE "
                        "THEN TORKA_PDV.SO_NUMERO(e.cgc) END AS CNPJReceb_YA07a,\n"
                        "       r.id_cupom_recebimento AS ID_CUPOM_RECEBIMENTO");
    // The terminal's card receipts before the manual ones.
    sql = Troca(sql, " ORDER BY r.id_cupom_recebimento", " ORDER BY CASE WHEN r.origem = 'T' THEN 0 ELSE 1 END, r.id_cupom_recebimento");
    return Troca(sql, "  JOIN torka_pdv.cupom c ON c.id_cupom = r.id_cupom",
                 "  JOIN torka_pdv.cupom c ON c.id_cupom = r.id_cupom\n"
                 "  JOIN torka_pdv.empresa e ON e.codigo_empresa = c.codigo_empresa");
}

QString CuponsKit::sqlTagsNFCe() const { return SqlTagsNFCeKit(); }
QString CuponsKit::sqlTagsNFCeItem() const { return SqlTagsNFCeItemKit(); }
QString CuponsKit::sqlParteNFCe() const { return SqlParteNFCeKit(); }

} // namespace torka::edoc::kit
