/*
 * Lists the documents called for by the CT-e under key 16, and turns one template into output,
 * either as files written one per record or as a report over pipelines. Both outputs start at
 * AbreConsultasCTe, which creates the template's statements, links details to masters and then
 * opens them. Queries, data sources and pipelines point at one another, so the returned structures
 * own them together and must live until the output is done. Key 16 has to be filled before the
 * list is read.
 */
#include "edoc/frame/documentos/DocumentosCTe.h"

#include "edoc/frame/modelos/PreenchimentoModelo.h"
#include "platform/db/Field.h"
#include "platform/report/Report.h"
#include "platform/report/StoredLayout.h"
#include "platform/values/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace torka::edoc {

namespace {

// The CT-e's subcontracted carrier is one of the companies themselves (its CPF/CNPJ, digits
// only, is a company's CGC).
const char* const kSubcontratadoEmpresa =
    "EXISTS (SELECT 1 FROM TORKA_FIS.CTE_VIAGEM_PEDIDO VP, TORKA_FIS.CTE_VIAGEM V, TORKA_VEN.ENTIDADE E, TORKA_FIS.EMPRESA EMP "
    "WHERE VP.ID_CTE = C.ID_CTE AND V.ID_CTE_VIAGEM = VP.ID_CTE_VIAGEM AND E.CODIGO_ENTIDADE = V.SUBCONTRATADO_ID_ENTIDADE "
    "AND REPLACE(REPLACE(REPLACE(E.CPF_CNPJ, '.', ''), '/', ''), '-', '') = REPLACE(REPLACE(REPLACE(EMP.CGC, '.', ''), '/', ''), '-', ''))";

// Works only inside a statement that names MODELO_DOCUMENTO as M. The user is that of the database
// session, so a template in a folder whose group does not list that user gives no row.
const char* const kModeloDoUsuario =
    "EXISTS (SELECT 1 FROM TORKA.GRUPO_DOCUMENTO_PASTA PASTA, TORKA.GRUPO_DOCUMENTO_USUARIO GRUPO "
    "WHERE PASTA.ID_GRUPO_DOCUMENTO_PASTA = M.ID_GRUPO_DOCUMENTO_PASTA AND GRUPO.ID_GRUPO_DOCUMENTO = PASTA.ID_GRUPO_DOCUMENTO "
    "AND GRUPO.USUARIO = TRIM(USER))";

// Fills the five places of the statement in a single arg call, so a percent sign inside an
// inserted text is not taken for another place. Each branch of the union must keep the same
// columns in the same order, because their names come from the first one.
QString montaSql()
{
    const QString cte = QStringLiteral("C.ID_CTE IN (SELECT NUMERO FROM TORKA.CLAUSULA_IN WHERE CHAVE = 16)");
    const QString linha = QStringLiteral("C.ID_CTE, C.SITUACAO, C.FORMA_EMISSAO, C.NUMERO_DOCUMENTO");
    // The taker is the party whose role number the CT-e holds: role 3, for example, gives
    // DESTINATARIO_ID_ENTIDADE. A role outside 0 to 4, or none, gives NULL, which equals no
    // D.ID_ENTIDADE, so that CT-e has no "DE" row.
    const QString tomador = QStringLiteral(
        "CASE C.TOMADOR_PAPEL WHEN 0 THEN C.REMETENTE_ID_ENTIDADE WHEN 1 THEN C.EXPEDIDOR_ID_ENTIDADE "
        "WHEN 2 THEN C.RECEBEDOR_ID_ENTIDADE WHEN 3 THEN C.DESTINATARIO_ID_ENTIDADE WHEN 4 THEN C.TOMADOR_ID_ENTIDADE END");
    // The outer SELECT lets ORDER BY use the column names over the whole union. UNION ALL keeps
    // equal rows, so a CT-e with two fuelling records gives two "AB" rows; a null TIPO_CTE counts
    // as 0.
    return QStringLiteral(
               "SELECT * FROM (\n"
               // The service contract of a subcontracted trip.
               "SELECT M.ID_MODELO_DOCUMENTO, 'CO' AS TIPO, M.NOME_ARQUIVO || '-' || C.ID_CTE AS NOME_ARQUIVO, M.MODELO, "
               "M.TIPO AS TIPO_DOCUMENTO, %1\n"
               "  FROM TORKA_FIS.CTE C, TORKA_VEN.PARAMETROS PV, TORKA.MODELO_DOCUMENTO M\n"
               " WHERE %2 AND NVL(C.TIPO_CTE, 0) IN (0, 3) AND PV.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
               "   AND M.ID_MODELO_DOCUMENTO = PV.ID_MODELO_DOCUMENTO_CONTRATO AND %3\n"
               "   AND EXISTS (SELECT 1 FROM TORKA_FIS.CTE_VIAGEM_PEDIDO VP, TORKA_FIS.CTE_VIAGEM V WHERE VP.ID_CTE = C.ID_CTE "
               "AND V.ID_CTE_VIAGEM = VP.ID_CTE_VIAGEM AND NVL(V.SUBCONTRATACAO, 0) = 1)\n"
               "   AND NOT %4\n"
               "UNION ALL\n"
               // The carrier's declaration of the CT-e's taker.
               "SELECT M.ID_MODELO_DOCUMENTO, 'DE', M.NOME_ARQUIVO || '-' || C.ID_CTE, M.MODELO, M.TIPO, %1\n"
               "  FROM TORKA_FIS.CTE C, TORKA_VEN.DOCUMENTOS_TRANSPORTADORA D, TORKA.MODELO_DOCUMENTO M\n"
               " WHERE %2 AND NVL(C.TIPO_CTE, 0) IN (0, 3) AND D.CODIGO_EMPRESA = C.CODIGO_EMPRESA AND D.ID_ENTIDADE = %5\n"
               "   AND M.ID_MODELO_DOCUMENTO = D.ID_MODELO_DOCUMENTO AND %3\n"
               "   AND NOT EXISTS (SELECT 1 FROM TORKA_FIS.CTE S WHERE S.ID_CTE_SUBSTITUIDO = C.ID_CTE)\n"
               "UNION ALL\n"
               // The freight letter, printed by the manager.
               "SELECT 0, 'CA', '', NULL, '', %1\n"
               "  FROM TORKA_FIS.CTE C\n"
               " WHERE %2 AND NVL(C.TIPO_CTE, 0) IN (0, 3)\n"
               "   AND EXISTS (SELECT 1 FROM TORKA_FIS.CTE_CARTA_FRETE CF WHERE CF.ID_CTE = C.ID_CTE) AND NOT %4\n"
               "UNION ALL\n"
               // The trip's fuelling, one row a record.
               "SELECT 0, 'AB', '', NULL, '', %1\n"
               "  FROM TORKA_FIS.CTE C, TORKA_FIS.CTE_VIAGEM_ABASTECIMENTO A\n"
               " WHERE %2 AND A.ID_CTE_VIAGEM IN (SELECT VP.ID_CTE_VIAGEM FROM TORKA_FIS.CTE_VIAGEM_PEDIDO VP WHERE VP.ID_CTE = C.ID_CTE)\n"
               ") ORDER BY ID_CTE, TIPO")
        .arg(linha, cte, QString::fromLatin1(kModeloDoUsuario), QString::fromLatin1(kSubcontratadoEmpresa), tomador);
}

} // namespace

// Built during static initialisation, so static initialisers of other source files must not read
// it.
const QString kSqlDocumentosCTe = montaSql();

std::vector<DocumentoCTe> DocumentosDosCTe()
{
    db::Query q;
    q.SQL().SetText(kSqlDocumentosCTe);
    q.Open();
    std::vector<DocumentoCTe> lista;
    for (q.First(); !q.Eof(); q.Next()) {
        DocumentoCTe d;
        d.idModelo = q.FieldByName(QStringLiteral("ID_MODELO_DOCUMENTO")).AsFloat();
        d.tipo = q.FieldByName(QStringLiteral("TIPO")).AsString().trimmed();
        d.nomeArquivo = q.FieldByName(QStringLiteral("NOME_ARQUIVO")).AsString();
        d.modelo = q.FieldByName(QStringLiteral("MODELO")).AsBytes();
        d.tipoDocumento = q.FieldByName(QStringLiteral("TIPO_DOCUMENTO")).AsString().trimmed();
        d.idCte = q.FieldByName(QStringLiteral("ID_CTE")).AsFloat();
        // Trimmed because the authorisation check compares it with exactly "A", and a padded
        // column would fail that test.
        d.situacao = q.FieldByName(QStringLiteral("SITUACAO")).AsString().trimmed();
        d.formaEmissao = q.FieldByName(QStringLiteral("FORMA_EMISSAO")).AsInteger();
        d.numeroDocumento = q.FieldByName(QStringLiteral("NUMERO_DOCUMENTO")).AsString();
        lista.push_back(std::move(d));
    }
    return lista;
}

// Stops at the first match; as the list is ordered by CT-e, that is the lowest id among those
// refused. A CT-e without a row in the list is not examined, and an empty list gives no warning.
std::optional<QString> CTeNaoAutorizado(const std::vector<DocumentoCTe>& documentos)
{
    for (const DocumentoCTe& d : documentos)
        if (d.situacao != QLatin1String("A") && d.formaEmissao == 1)
            return QStringLiteral("O CT-e ") + d.numeroDocumento + QStringLiteral(" Não esta com situação Autorizada! Por favor Verifique.");
    return std::nullopt;
}

// The name is compared without regard to case. The pointer stays owned by this structure, and it
// is null when no statement has that name.
db::Query* ConsultasCTe::query(const QString& nome) const
{
    for (const Consulta& c : consultas)
        if (c.definicao.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return c.query.get();
    return nullptr;
}

// The vector destroys its elements one by one, so a detail could still point at a data source
// already gone; cutting every link beforehand prevents that. The null test covers an element whose
// query was moved away.
ConsultasCTe::~ConsultasCTe()
{
    for (Consulta& c : consultas)
        if (c.query)
            c.query->SetMasterSource(nullptr);
}

ConsultasCTe AbreConsultasCTe(const ModeloDocumento& modelo)
{
    ConsultasCTe r;
    for (const ConsultaModelo& c : ConsultasDoModelo(modelo.id)) {
        // Only reading statements run; the check names the template.
        VerificaSomenteLeitura(c.comando, modelo.descricao);
        // The query sits on the heap, so the pointer given to its data source stays good when the
        // item moves into the vector.
        ConsultasCTe::Consulta item{c, std::make_unique<db::Query>(), nullptr};
        item.query->Name = QStringLiteral("RBspd_") + c.nome;
        item.query->SQL().SetText(c.comando);
        item.fonte = std::make_unique<db::DataSource>(item.query.get());
        r.consultas.push_back(std::move(item));
    }
    // Linking waits for a second pass because a master may be listed after its detail. A statement
    // naming itself as master is not linked to itself, and one whose master is not found stays
    // without a link.
    for (ConsultasCTe::Consulta& c : r.consultas) {
        if (c.definicao.topo())
            continue;
        for (ConsultasCTe::Consulta& m : r.consultas)
            if (&m != &c && m.definicao.nome.compare(c.definicao.nomeMaster, Qt::CaseInsensitive) == 0)
                c.query->SetMasterSource(m.fonte.get());
    }
    // Masters before their details, whatever the order of their rows.
    for (bool abriu = true; abriu;) {
        // Passes repeat until one opens nothing, so masters that form a circle end the loop still
        // closed. With rows C (detail of B), B (detail of A) and A, the first pass opens A, the
        // second B, the third C, and the fourth ends it.
        abriu = false;
        for (ConsultasCTe::Consulta& c : r.consultas) {
            if (c.query->Active())
                continue;
            db::DataSource* master = c.query->MasterSource();
            if (!c.definicao.topo() && master && !master->DataSet()->Active())
                continue;
            c.query->Open();
            abriu = true;
        }
    }
    return r;
}

// For a safe name "Contrato.docx" and CT-e 4512 the files are "Contrato-4512.docx",
// "Contrato-4512-1.docx", "Contrato-4512-2.docx". The number counts the files written so far,
// across all top-level statements, so two statements do not overwrite each other's output.
QStringList GeraDocumentosCTe(const ModeloDocumento& modelo, double idCte, const QString& pasta)
{
    const QFileInfo nome(NomeArquivoSeguro(modelo.nomeArquivo));
    const QString sufixo = nome.suffix().isEmpty() ? QString() : u'.' + nome.suffix();
    // Fixed format without decimals; the default would turn an id such as 1234567 into
    // "1.23457e+06".
    const QString base = nome.completeBaseName() + u'-' + QString::number(idCte, 'f', 0);
    ConsultasCTe consultas = AbreConsultasCTe(modelo);
    QStringList arquivos;
    for (ConsultasCTe::Consulta& c : consultas.consultas) {
        if (!c.definicao.topo())
            continue;
        for (const CamposRegistro& registro : RegistrosDe(*c.query)) {
            const QByteArray dados = PreencheModelo(modelo.modelo, modelo.descricao, registro);
            const QString caminho =
                QDir(pasta).filePath(base + (arquivos.isEmpty() ? QString() : u'-' + QString::number(arquivos.size())) + sufixo);
            QFile f(caminho);
            // A short write is a failure as well. An existing file of the same name is replaced,
            // and files written before the failure stay in the folder.
            if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size())
                throw Exception(QStringLiteral("Não foi possível gravar o documento %1.").arg(caminho));
            arquivos << caminho;
        }
    }
    return arquivos;
}

RelatorioCTe::RelatorioCTe() = default;
// Members are destroyed in reverse order of declaration: first the report, then the pipelines,
// then the queries they read. Keep that order in the structure.
RelatorioCTe::~RelatorioCTe() = default;
RelatorioCTe::RelatorioCTe(RelatorioCTe&&) noexcept = default;

RelatorioCTe MontaRelatorioCTe(const ModeloDocumento& modelo)
{
    RelatorioCTe r;
    const report::StoredLayout layout = report::ReadStoredLayout(modelo.modelo, modelo.descricao);
    r.consultas = AbreConsultasCTe(modelo);
    report::NamedPipelines pipelines;
    for (ConsultasCTe::Consulta& c : r.consultas.consultas) {
        // The pipeline is owned by the result while the name map only borrows it; its heap address
        // survives the return of the structure.
        r.pipelines.push_back(std::make_unique<report::DatasetPipeline>(*c.query));
        pipelines.insert(QStringLiteral("RBpp_") + c.definicao.nome, r.pipelines.back().get());
    }
    r.relatorio = std::make_unique<report::Report>();
    report::BuildStoredLayout(layout, *r.relatorio, pipelines);
    return r;
}

} // namespace torka::edoc
