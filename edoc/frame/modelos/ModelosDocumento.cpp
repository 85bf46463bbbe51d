#include "edoc/frame/modelos/ModelosDocumento.h"

#include "core/U_TORKA.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Savepoint.h"
#include "platform/report/Report.h"
#include "platform/report/StoredLayout.h"
#include "platform/values/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace torka::edoc {

namespace {

QString upperText(const QString& s)
{
    return s.trimmed().toUpper();
}

// The statement's code without its comments and with every quoted text emptied: what is left
// is what the database would run.
QString codigoDoComando(const QString& comando)
{
    QString codigo;
    for (qsizetype i = 0; i < comando.size(); ++i) {
        const QChar c = comando[i];
        const QChar seguinte = i + 1 < comando.size() ? comando[i + 1] : QChar();
        if (c == u'-' && seguinte == u'-') {
            while (i < comando.size() && comando[i] != u'\n')
                ++i;
            codigo += u' ';
        } else if (c == u'/' && seguinte == u'*') {
            const qsizetype fim = comando.indexOf(QStringLiteral("*/"), i + 2);
            i = fim < 0 ? comando.size() : fim + 1;
            codigo += u' ';
        } else if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            while (j < comando.size() && !(comando[j] == c && !(j + 1 < comando.size() && comando[j + 1] == c)))
                j += comando[j] == c ? 2 : 1;
            codigo += c;
            codigo += c;
            i = j;
        } else {
            codigo += c;
        }
    }
    return codigo.trimmed();
}

db::Database& base()
{
    return db::Database::ByName(QStringLiteral("Data_Base"));
}

// Runs the work and undoes whatever it wrote: in a transaction of its own, or a savepoint of
// the caller's, rolled back in both cases.
template <class F>
void somenteLeitura(F&& trabalho)
{
    db::Database& b = base();
    if (b.InTransaction()) {
        db::Savepoint ponto(b);
        trabalho();
        ponto.RollbackTo();
        return;
    }
    b.StartTransaction();
    try {
        trabalho();
    } catch (...) {
        b.Rollback();
        throw;
    }
    b.Rollback();
}

void atribuiTipo(db::Param& p, const QString& tipo)
{
    // Statement parameters are typed by the exact kind of their row.
    if (tipo == QLatin1String("Caracter"))
        p.SetDataType(db::FieldType::String);
    else if (tipo == QString::fromUtf8("Numérico"))
        p.SetDataType(db::FieldType::Float);
    else if (tipo == QLatin1String("Data"))
        p.SetDataType(db::FieldType::DateTime);
}

void atribuiValor(db::Param& p, const Variant& valor)
{
    switch (p.DataType()) {
    case db::FieldType::Float:
        p.SetAsFloat(valor.AsString().trimmed().isEmpty() ? 0.0 : valor.AsFloat());
        break;
    case db::FieldType::DateTime:
        p.SetAsDateTime(valor.AsDateTime());
        break;
    case db::FieldType::String:
        p.SetAsString(valor.AsString());
        break;
    default:
        p.SetValue(valor);
    }
}

} // namespace

bool ParametroModelo::lista() const
{
    return upperText(tipo) == QLatin1String("LISTA DE VALORES");
}

std::optional<QString> DescricaoModeloDoUsuario(double id)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral(
        "SELECT /*PRG #7730*/ MODELO.DESCRICAO FROM TORKA.MODELO_DOCUMENTO MODELO, TORKA.GRUPO_DOCUMENTO_PASTA PASTA, "
        "TORKA.GRUPO_DOCUMENTO_USUARIO GRUPO WHERE MODELO.ID_MODELO_DOCUMENTO = :ID "
        "AND MODELO.ID_GRUPO_DOCUMENTO_PASTA = PASTA.ID_GRUPO_DOCUMENTO_PASTA "
        "AND PASTA.ID_GRUPO_DOCUMENTO = GRUPO.ID_GRUPO_DOCUMENTO AND GRUPO.USUARIO = TRIM(USER)"));
    q.ParamByName(QStringLiteral("ID")).SetAsFloat(id);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    return q.Fields(0).AsString();
}

std::optional<ModeloDocumento> LeModelo(double id)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT /*PRG #7730*/ * FROM TORKA.MODELO_DOCUMENTO WHERE ID_MODELO_DOCUMENTO = :ID"));
    q.ParamByName(QStringLiteral("ID")).SetAsFloat(id);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    ModeloDocumento m;
    m.id = id;
    m.descricao = q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    m.tipo = q.FieldByName(QStringLiteral("TIPO")).AsString().trimmed();
    m.nomeArquivo = q.FieldByName(QStringLiteral("NOME_ARQUIVO")).AsString();
    m.modelo = q.FieldByName(QStringLiteral("MODELO")).AsBytes();
    return m;
}

std::vector<ParametroModelo> ParametrosDoModelo(double id, bool comInternos)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT /*PRG #7730*/ * FROM TORKA.MODELO_DOCUMENTO_PARAMETRO WHERE ID_MODELO_DOCUMENTO = :ID") +
                    (comInternos ? QString() : QStringLiteral(" AND NVL(PARAMETRO_INTERNO, 0) = 0")) + QStringLiteral(" ORDER BY ORDEM"));
    q.ParamByName(QStringLiteral("ID")).SetAsFloat(id);
    q.Open();
    std::vector<ParametroModelo> lista;
    for (q.First(); !q.Eof(); q.Next()) {
        ParametroModelo p;
        p.nome = q.FieldByName(QStringLiteral("NOME")).AsString().trimmed();
        p.label = q.FieldByName(QStringLiteral("LABEL")).AsString();
        p.tipo = q.FieldByName(QStringLiteral("TIPO")).AsString();
        p.valorDefault = q.FieldByName(QStringLiteral("VALOR_DEFAULT")).AsString();
        p.tamanho = static_cast<int>(q.FieldByName(QStringLiteral("TAMANHO")).AsFloat());
        p.ordem = static_cast<int>(q.FieldByName(QStringLiteral("ORDEM")).AsFloat());
        p.pesquisaDescricao = q.FieldByName(QStringLiteral("PESQUISA_DESCRICAO")).AsFloat() == 1;
        p.interno = q.FieldByName(QStringLiteral("PARAMETRO_INTERNO")).AsFloat() != 0;
        p.idConsulta = q.FieldByName(QStringLiteral("ID_MODELO_DOCUMENTO_QUERY")).AsFloat();
        lista.push_back(p);
    }
    return lista;
}

std::vector<ConsultaModelo> ConsultasDoModelo(double id)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral(
        "SELECT /*PRG #7730*/ Q.ID_MODELO_DOCUMENTO_QUERY, Q.NOME, Q.COMANDO_SQL, M.NOME AS NOME_MASTER "
        "FROM TORKA.MODELO_DOCUMENTO_QUERY Q LEFT JOIN TORKA.MODELO_DOCUMENTO_QUERY M "
        "ON M.ID_MODELO_DOCUMENTO_QUERY = Q.ID_QUERY_MASTER "
        "WHERE Q.ID_MODELO_DOCUMENTO = :ID AND NVL(Q.PESQUISA, 0) = 0 "
        "ORDER BY NVL(Q.ID_QUERY_MASTER, 0), Q.ID_MODELO_DOCUMENTO_QUERY"));
    q.ParamByName(QStringLiteral("ID")).SetAsFloat(id);
    q.Open();
    std::vector<ConsultaModelo> lista;
    for (q.First(); !q.Eof(); q.Next())
        lista.push_back({q.FieldByName(QStringLiteral("ID_MODELO_DOCUMENTO_QUERY")).AsFloat(),
                         q.FieldByName(QStringLiteral("NOME")).AsString().trimmed(),
                         q.FieldByName(QStringLiteral("COMANDO_SQL")).AsString(),
                         q.FieldByName(QStringLiteral("NOME_MASTER")).AsString().trimmed()});
    return lista;
}

void VerificaSomenteLeitura(const QString& comando, const QString& modelo)
{
    QString codigo = codigoDoComando(comando);
    if (codigo.endsWith(u';'))
        codigo.chop(1);
    static const QRegularExpression escrita(
        QStringLiteral("\\b(INSERT|UPDATE|DELETE|MERGE|DROP|ALTER|CREATE|TRUNCATE|GRANT|REVOKE|EXECUTE|EXEC|CALL|BEGIN|DECLARE|"
                       "COMMIT|ROLLBACK|LOCK|ATTACH|DETACH|PRAGMA|REPLACE\\s+INTO)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    const QString primeira = codigo.section(QRegularExpression(QStringLiteral("[\\s(]")), 0, 0, QString::SectionSkipEmpty).toUpper();
    if ((primeira != QLatin1String("SELECT") && primeira != QLatin1String("WITH")) || codigo.contains(u';') ||
        escrita.match(codigo).hasMatch())
        throw Exception(QStringLiteral("O modelo \"%1\" tem um comando que não é uma consulta (somente um SELECT é permitido "
                                       "por comando): %2")
                            .arg(modelo, comando.simplified().left(80)));
}

void AtribuiListas(const std::vector<ParametroModelo>& parametros, const ValoresParametros& valores)
{
    for (const ParametroModelo& p : parametros) {
        if (!p.lista())
            continue;
        LimpaClausulaIn(p.ordem);
        const Variant valor = valores.value(upperText(p.nome));
        for (const QString& linha : valor.AsString().split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts))
            InsereClausulaIn(p.ordem, Variant(linha));
    }
}

std::unique_ptr<db::Query> AbreConsulta(const ModeloDocumento& modelo, const ConsultaModelo& consulta,
                                        const std::vector<ParametroModelo>& parametros, const ValoresParametros& valores)
{
    VerificaSomenteLeitura(consulta.comando, modelo.descricao);
    auto q = std::make_unique<db::Query>();
    q->Name = QStringLiteral("RBqry_") + consulta.nome;
    q->SQL().SetText(consulta.comando);
    for (int i = 0; i < q->ParamCount(); ++i) {
        db::Param& p = q->Params()[i];
        const auto linha = std::find_if(parametros.begin(), parametros.end(),
                                        [&](const ParametroModelo& r) { return upperText(r.nome) == upperText(p.Name()); });
        if (linha == parametros.end())
            continue;
        atribuiTipo(p, linha->tipo);
        const auto dado = valores.constFind(upperText(p.Name()));
        try {
            if (dado != valores.constEnd())
                atribuiValor(p, *dado);
            else if (!linha->interno)
                atribuiValor(p, Variant(linha->valorDefault));
        } catch (const Exception&) {
            // A value that does not convert leaves the parameter as it was.
        }
    }
    somenteLeitura([&] {
        q->Open();
        q->Last();
        q->First();
    });
    return q;
}

std::vector<CamposRegistro> RegistrosDe(db::Query& consulta)
{
    std::vector<CamposRegistro> registros;
    for (consulta.First(); !consulta.Eof(); consulta.Next()) {
        CamposRegistro r;
        for (int i = 0; i < consulta.FieldCount(); ++i)
            r.emplace_back(consulta.Fields(i).FieldName(), consulta.Fields(i).AsString());
        registros.push_back(std::move(r));
    }
    return registros;
}

QString NomeArquivoSeguro(const QString& nomeArquivo)
{
    QString nome = nomeArquivo.trimmed();
    nome = nome.mid(std::max(nome.lastIndexOf(u'/'), nome.lastIndexOf(u'\\')) + 1);
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String(".."))
        nome = QStringLiteral("modelo");
    return nome;
}

QStringList GeraDocumentos(const ModeloDocumento& modelo, const std::vector<ConsultaModelo>& consultas,
                           const std::vector<ParametroModelo>& parametros, const ValoresParametros& valores, const QString& pasta)
{
    const QFileInfo nome(NomeArquivoSeguro(modelo.nomeArquivo));
    const QString sufixo = nome.suffix().isEmpty() ? QString() : u'.' + nome.suffix();
    QStringList arquivos;
    const auto grava = [&](const QByteArray& dados) {
        const QString caminho = QDir(pasta).filePath(nome.completeBaseName() + QString::number(arquivos.size()) + sufixo);
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size())
            throw Exception(QStringLiteral("Não foi possível gravar o documento %1.").arg(caminho));
        arquivos << caminho;
    };
    AtribuiListas(parametros, valores);
    bool algumTopo = false;
    for (const ConsultaModelo& c : consultas) {
        if (!c.topo())
            continue;
        algumTopo = true;
        const std::unique_ptr<db::Query> q = AbreConsulta(modelo, c, parametros, valores);
        for (const CamposRegistro& registro : RegistrosDe(*q))
            grava(PreencheModelo(modelo.modelo, modelo.descricao, registro));
    }
    if (!algumTopo)
        grava(modelo.modelo);
    return arquivos;
}

RelatorioModelo::RelatorioModelo() = default;
RelatorioModelo::~RelatorioModelo() = default;
RelatorioModelo::RelatorioModelo(RelatorioModelo&&) noexcept = default;

RelatorioModelo MontaRelatorioModelo(const ModeloDocumento& modelo, const std::vector<ConsultaModelo>& consultas,
                                     const std::vector<ParametroModelo>& parametros, const ValoresParametros& valores)
{
    RelatorioModelo r;
    const report::StoredLayout layout = report::ReadStoredLayout(modelo.modelo, modelo.descricao);
    AtribuiListas(parametros, valores);
    report::NamedPipelines pipelines;
    for (const ConsultaModelo& c : consultas) {
        r.consultas.push_back(AbreConsulta(modelo, c, parametros, valores));
        r.pipelines.push_back(std::make_unique<report::DatasetPipeline>(*r.consultas.back()));
        pipelines.insert(QStringLiteral("RBpp_") + c.nome, r.pipelines.back().get());
    }
    r.relatorio = std::make_unique<report::Report>();
    report::BuildStoredLayout(layout, *r.relatorio, pipelines);
    return r;
}

} // namespace torka::edoc
