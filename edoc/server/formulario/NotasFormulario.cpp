#include "edoc/server/formulario/NotasFormulario.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "platform/values/Exceptions.h"

namespace torka::edoc {

namespace {

db::Database& baseFormulario()
{
    return db::Database::ByName(QStringLiteral("Data_Base"));
}

// A field of the invoice's header pipeline, read on its first row.
Variant campoDaNota(report::DataPipeline& nota, const QString& campo)
{
    nota.First();
    return nota.Eof() ? Variant() : nota.Value(nota.FieldIndex(campo));
}

} // namespace

report::StoredLayout CarregaLayoutNotaFiscal(double idLayout)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT id_layout_nota_fiscal, descricao, layout FROM torka_fis.layout_nota_fiscal "
                                   "WHERE id_layout_nota_fiscal = :id_layout_nota_fiscal"));
    q.ParamByName(QStringLiteral("id_layout_nota_fiscal")).SetAsFloat(idLayout);
    q.Open();
    if (q.IsEmpty())
        throw Exception(QStringLiteral("Layout de nota fiscal %1 não encontrado.").arg(idLayout));
    return report::ReadStoredLayout(q.FieldByName(QStringLiteral("layout")).AsBytes(),
                                    q.FieldByName(QStringLiteral("descricao")).AsString());
}

std::vector<NotaFormulario> NotasDaSelecao(db::Dataset& selecao)
{
    std::vector<NotaFormulario> notas;
    if (selecao.Active())
        for (selecao.First(); !selecao.Eof(); selecao.Next())
            notas.push_back({selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsFloat(),
                             selecao.FieldByName(QStringLiteral("NUMERO_DOCUMENTO")).AsString(),
                             selecao.FieldByName(QStringLiteral("SITUACAO")).AsString()});
    return notas;
}

bool ImpressaoFormulario::verificarSelecaoImpressaoFormulario(const std::vector<NotaFormulario>& selecao) const
{
    bool resultado = true;
    if (selecao.empty()) {
        aviso(QStringLiteral("Atenção! Selecione uma nota para prosseguir! "));
        resultado = false;
    }
    if (selecao.size() >= 51) {
        aviso(QStringLiteral("Atenção! Envio não permitido, selecione no máximo 50 Notas"));
        return false;
    }
    for (const NotaFormulario& nota : selecao)
        if (nota.situacao != QLatin1String("D")) {
            aviso(QStringLiteral("Atenção! Somente é permitido imprimir Notas em Digitação!"));
            return false;
        }
    return resultado;
}

std::vector<double> ImpressaoFormulario::imprimirNotasFormulario(const std::vector<NotaFormulario>& selecao)
{
    std::vector<double> impressas;
    if (!verificarSelecaoImpressaoFormulario(selecao))
        return impressas;
    if (atribuiPropriedadesImpressora)
        atribuiPropriedadesImpressora();
    if (!confirmaNumero(selecao.front().numero_documento))
        return impressas;
    for (const NotaFormulario& nota : selecao)
        if (!imprimeNota(nota, impressas))
            break;
    if (removerPipelinesNotaFormulario)
        removerPipelinesNotaFormulario();
    return impressas;
}

bool ImpressaoFormulario::imprimeNota(const NotaFormulario& nota, std::vector<double>& impressas)
{
    if (removerPipelinesNotaFormulario)
        removerPipelinesNotaFormulario();
    const report::NamedPipelines pipelines = criarPipelinesNotaFormulario(nota.id_nota_fiscal);
    report::DataPipeline* cabecalho = pipelines.value(QStringLiteral("RBpp_NotaFiscal"));
    if (!cabecalho)
        throw Exception(QStringLiteral("Os dados da nota %1 não foram encontrados.").arg(nota.numero_documento));
    const double idLayout = campoDaNota(*cabecalho, QStringLiteral("id_layout_nota_fiscal")).AsFloat();
    if (idLayout <= 0) {
        erro(QStringLiteral("Layout não cadastrado na Categoria ") +
             campoDaNota(*cabecalho, QStringLiteral("desc_categoria")).AsString() + QStringLiteral("! Por favor, verifique!"));
        return false;
    }

    db::Database& base = baseFormulario();
    const bool propria = !base.InTransaction();
    if (propria)
        base.StartTransaction();
    try {
        // The claim: only an invoice still in typing is taken; the write holds it until the
        // commit below, after the print.
        db::Query claim;
        claim.SQL().SetText(QStringLiteral("UPDATE torka_nfe.nota_fiscal SET situacao = 'A' "
                                           "WHERE id_nota_fiscal = :id_nota_fiscal AND situacao = 'D'"));
        claim.ParamByName(QStringLiteral("id_nota_fiscal")).SetAsFloat(nota.id_nota_fiscal);
        claim.ExecSQL();
        if (claim.RowsAffected() == 0) {
            if (propria)
                base.Rollback();
            return true;  // printed by another run meanwhile
        }
        report::Report relatorio;
        report::BuildStoredLayout(CarregaLayoutNotaFiscal(idLayout), relatorio, pipelines);
        relatorio.DeviceType = report::OutputDevice::Printer;
        relatorio.ShowPrintDialog = false;
        imprime(relatorio);
        if (propria)
            base.Commit();
    } catch (const Exception& e) {
        if (propria && base.InTransaction())
            base.Rollback();
        erro(QStringLiteral("Não foi possível imprimir a nota %1: %2").arg(nota.numero_documento, e.Message()));
        return false;
    }
    impressas.push_back(nota.id_nota_fiscal);
    return true;
}

void recalcularIcmsStRetido(const QString& sequencialNotaSaida)
{
    db::Query controles;
    controles.SQL().SetText(QStringLiteral(
        "SELECT c.id_controle_icmsst_retido, c.sequencial_nota_entrada, c.codigo_material "
        "FROM torka_ven.controle_icmsst_retido c "
        "JOIN torka_mat.item_entrada i ON i.sequencial_nota_entrada = c.sequencial_nota_entrada "
        "AND i.codigo_material = c.codigo_material "
        "WHERE c.sequencial_nota_saida = :sequencial_nota_saida"));
    controles.ParamByName(QStringLiteral("sequencial_nota_saida")).SetAsString(sequencialNotaSaida);
    controles.Open();
    if (controles.IsEmpty() || controles.FieldByName(QStringLiteral("sequencial_nota_entrada")).AsFloat() <= 0)
        return;
    db::Database& base = baseFormulario();
    for (controles.First(); !controles.Eof(); controles.Next()) {
        db::Query restante;
        restante.SQL().SetText(QStringLiteral(
            "SELECT i.quantidade - NVL((SELECT SUM(o.unidades_utilizadas) FROM torka_ven.controle_icmsst_retido o "
            "WHERE o.sequencial_nota_entrada = c.sequencial_nota_entrada AND o.codigo_material = c.codigo_material "
            "AND o.sequencial_nota_saida <> :sequencial_nota_saida), 0) AS quantidade, c.id_controle_icmsst_retido "
            "FROM torka_ven.controle_icmsst_retido c "
            "JOIN torka_mat.item_entrada i ON i.sequencial_nota_entrada = c.sequencial_nota_entrada "
            "AND i.codigo_material = c.codigo_material "
            "WHERE c.sequencial_nota_entrada = :sequencial_nota_entrada AND c.codigo_material = :codigo_material "
            "AND c.sequencial_nota_saida <> :sequencial_nota_saida "
            "ORDER BY c.id_controle_icmsst_retido"));
        restante.ParamByName(QStringLiteral("sequencial_nota_saida")).SetAsString(sequencialNotaSaida);
        restante.ParamByName(QStringLiteral("sequencial_nota_entrada"))
            .SetAsString(controles.FieldByName(QStringLiteral("sequencial_nota_entrada")).AsString());
        restante.ParamByName(QStringLiteral("codigo_material"))
            .SetAsString(controles.FieldByName(QStringLiteral("codigo_material")).AsString());
        restante.Open();
        if (restante.IsEmpty())
            continue;
        const double quantidade = restante.FieldByName(QStringLiteral("quantidade")).AsFloat();
        if (quantidade <= 0)
            continue;
        const bool propria = !base.InTransaction();
        if (propria)
            base.StartTransaction();
        db::Query grava;
        grava.SQL().SetText(QStringLiteral("UPDATE torka_ven.controle_icmsst_retido SET unidades_disponiveis = :quantidade "
                                           "WHERE id_controle_icmsst_retido = :id_controle_icmsst_retido"));
        grava.ParamByName(QStringLiteral("quantidade")).SetAsFloat(quantidade);
        grava.ParamByName(QStringLiteral("id_controle_icmsst_retido"))
            .SetAsFloat(restante.FieldByName(QStringLiteral("id_controle_icmsst_retido")).AsFloat());
        grava.ExecSQL();
        if (propria)
            base.Commit();
    }
}

} // namespace torka::edoc
