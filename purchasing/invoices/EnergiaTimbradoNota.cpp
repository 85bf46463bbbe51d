#include "purchasing/invoices/EnergiaTimbradoNota.h"

#include "finance/payables/children/ConsultaSql.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace torka::purchasing {

namespace {

void Poe(db::Field& f, const Variant& valor)
{
    if (f.IsNull() != valor.isNull() || f.AsString() != valor.AsString())
        f.SetValue(valor);
}

} // namespace

void AplicaRegraEnergiaEletrica(db::Dataset& nota, bool energiaEletrica)
{
    db::Field& tipo = nota.FieldByName(QStringLiteral("CODIGO_TIPO_LIGACAO"));
    db::Field& grupo = nota.FieldByName(QStringLiteral("CODIGO_GRUPO_TENSAO"));
    if (!energiaEletrica) {
        // Null and 0 both mean none: a null is left as it is, so opening an invoice changes nothing.
        for (db::Field* f : {&tipo, &grupo})
            if (f->AsFloat() != 0)
                f->SetValue(Variant(0));
        return;
    }
    if (tipo.AsFloat() != 0 && grupo.AsFloat() != 0)
        return;
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT NVL(CODIGO_TIPO_LIGACAO, 0), NVL(CODIGO_GRUPO_TENSAO, 0) FROM TORKA_MAT.PARAMETRO_MATERIAIS "
                                   "WHERE CODIGO_EMPRESA = :EMPRESA"));
    q.ParamByName(QStringLiteral("EMPRESA")).SetValue(nota.FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value());
    q.Open();
    if (q.Eof())
        return;
    if (tipo.AsFloat() == 0 && q.Fields(0).AsFloat() > 0)
        Poe(tipo, q.Fields(0).Value());
    if (grupo.AsFloat() == 0 && q.Fields(1).AsFloat() > 0)
        Poe(grupo, q.Fields(1).Value());
}

std::optional<QString> AplicaNumeroTimbrado(db::Dataset& nota)
{
    db::Field& id = nota.FieldByName(QStringLiteral("ID_CONTROLE_TIMBRADO"));
    db::Field& validade = nota.FieldByName(QStringLiteral("DATA_VALIDADE"));
    const QString numero = nota.FieldByName(QStringLiteral("NUMERO_TIMBRADO")).AsString().trimmed();
    if (numero.isEmpty()) {
        Poe(id, Variant());
        Poe(validade, Variant());
        return std::nullopt;
    }
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT ID_CONTROLE_TIMBRADO, DATA_VALIDADE FROM TORKA_FIS.CONTROLE_TIMBRADO "
                                   "WHERE CODIGO_FORNECEDOR = :FORNECEDOR AND NUMERO_TIMBRADO = :NUMERO"));
    q.ParamByName(QStringLiteral("FORNECEDOR")).SetValue(nota.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).Value());
    q.ParamByName(QStringLiteral("NUMERO")).SetAsString(numero);
    q.Open();
    if (q.Eof())
        return QStringLiteral("Número Timbrado inválido ou não cadastrado! Por favor, verifique!");
    Poe(id, q.Fields(0).Value());
    Poe(validade, q.Fields(1).Value());
    return std::nullopt;
}

OpcoesCodigo LeOpcoesEnergia(bool grupoTensao)
{
    OpcoesCodigo o;
    db::Query q;
    q.SQL().SetText(grupoTensao ? QStringLiteral("SELECT CODIGO, DESCRICAO FROM TORKA_FIS.V_GRUPO_TENSAO ORDER BY CODIGO")
                                : QStringLiteral("SELECT CODIGO, DESCRICAO FROM TORKA_FIS.V_TIPO_LIGACAO ORDER BY CODIGO"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        o.legendas << q.Fields(0).AsString() + QStringLiteral(" - ") + q.Fields(1).AsString();
        o.codigos << q.Fields(0).AsString();
    }
    return o;
}

} // namespace torka::purchasing
