#include "edoc/frame/auxiliares/CartaCorrecao.h"

#include "core/U_TORKA.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/values/DateTime.h"
#include "platform/values/Exceptions.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <sys/stat.h>
#include <unistd.h>

namespace torka::edoc {

namespace {

const QString kPontuacao = QStringLiteral("<>!@#$%\u00A8&*()_-+={}[]?;:,.|/\"~^\u00B4`");

// The event numbers the authority refused as duplicates, by note (this process).
QHash<int, int>& Duplicados()
{
    static QHash<int, int> d;
    return d;
}

// Takes the text before the next delimiter (all the rest when there is none) off the reply.
QString LeCampo(QString& resto, const QString& delimitador)
{
    const qsizetype p = delimitador.isEmpty() ? -1 : resto.indexOf(delimitador);
    QString campo;
    if (p < 0) {
        campo = resto;
        resto.clear();
    } else {
        campo = resto.left(p);
        resto.remove(0, p + delimitador.size());
    }
    return campo;
}

} // namespace

void RoteiroCCe::imprimeNoServidor(const NotaCCe&, const QString&)
{
    throw Exception(QStringLiteral("Atenção! A impressão pelo Gerenciador eDoc exige o servidor e-Doc."));
}

QString XmlUltimaCCe(int id)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT XML FROM TORKA_NFE.NOTA_FISCAL_CCE WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL "
                                   "ORDER BY SEQUENCIAL_EVENTO DESC"));
    q.ParamByName(QStringLiteral("ID_NOTA_FISCAL")).SetAsInteger(id);
    q.Open();
    return q.Eof() ? QString() : q.Fields(0).AsString();
}

QString removeCaracteresEnter(const QString& texto)
{
    QString t = texto;
    t.replace(QChar(0x00E7), QLatin1Char('c')).replace(QChar(0x00C7), QLatin1Char('C'));
    QString saida;
    saida.reserve(t.size());
    for (QChar c : t) {
        // The ordinal indicators count as letters to Unicode, not to the authority.
        const bool ordinal = c == QChar(0x00AA) || c == QChar(0x00BA);
        if ((c.isLetterOrNumber() && !ordinal) || c == QLatin1Char(' ') || kPontuacao.contains(c))
            saida += c;
        else if (c == QLatin1Char('\r'))
            saida += QStringLiteral("  ");
    }
    return saida;
}

NotaCCe LeNotaCCe(int id)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral(
        "SELECT N.ID_NOTA_FISCAL, N.CHAVE_ACESSO, N.SITUACAO, N.CODIGO_EMPRESA, N.CODIGO_ENTIDADE, N.TIPO_DOCUMENTO, "
        "UF.UF, UF.CODIGO_ORGAO_SEFAZ, UF.FUSO_HORARIO "
        "FROM TORKA_NFE.NOTA_FISCAL N, TORKA_FIS.EMPRESA E, TORKA_MAT.ESTADO UF "
        "WHERE N.CODIGO_EMPRESA = E.CODIGO_EMPRESA (+) AND E.UF = UF.UF (+) AND N.ID_NOTA_FISCAL = :ID_NOTA_FISCAL"));
    q.ParamByName(QStringLiteral("ID_NOTA_FISCAL")).SetAsInteger(id);
    q.Open();
    NotaCCe n;
    if (q.Eof())
        return n;
    n.encontrada = true;
    n.id_nota_fiscal = id;
    n.chave_acesso = q.FieldByName(QStringLiteral("CHAVE_ACESSO")).AsString();
    n.situacao = q.FieldByName(QStringLiteral("SITUACAO")).AsString();
    n.codigo_empresa = static_cast<int>(q.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger());
    n.codigo_entidade = q.FieldByName(QStringLiteral("CODIGO_ENTIDADE")).AsFloat();
    n.tipo_documento = static_cast<int>(q.FieldByName(QStringLiteral("TIPO_DOCUMENTO")).AsInteger());
    n.uf = q.FieldByName(QStringLiteral("UF")).AsString();
    n.codigo_orgao_sefaz = q.FieldByName(QStringLiteral("CODIGO_ORGAO_SEFAZ")).AsString();
    n.fuso_horario = q.FieldByName(QStringLiteral("FUSO_HORARIO")).AsString();
    return n;
}

int ProximoEventoCCe(int id)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT NVL(MAX(SEQUENCIAL_EVENTO), 0) + 1 EVENTO FROM TORKA_NFE.NOTA_FISCAL_CCE "
                                   "WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL"));
    q.ParamByName(QStringLiteral("ID_NOTA_FISCAL")).SetAsInteger(id);
    q.Open();
    const int proximo = static_cast<int>(q.Fields(0).AsInteger());
    const auto d = Duplicados().constFind(id);
    return d != Duplicados().constEnd() && *d >= proximo ? *d + 1 : proximo;
}

void LembraEventoDuplicado(int id, int evento)
{
    if (evento > Duplicados().value(id, 0))
        Duplicados().insert(id, evento);
}

void EsqueceEventosDuplicados() { Duplicados().clear(); }

void cce::validaException(const QString& retorno, const QString& delimitador)
{
    if (!retorno.contains(QLatin1String("EXCEPTION")))
        return;
    QString resto = retorno;
    LeCampo(resto, delimitador);
    LeCampo(resto, delimitador);
    throw Exception(resto);
}

void cce::validaRetorno(const QString& retorno, char tipo, const QString& delimitador, EstadoCCe& estado, const LogCCe& log)
{
    if (retorno.contains(QLatin1String("Nenhum registro encontrado"))) {
        estado.motivo = QStringLiteral("Nenhum registro encontrado.");
        return;
    }
    QString resto = retorno;
    if (tipo == 'C') {
        LeCampo(resto, delimitador);
        LeCampo(resto, delimitador);
        estado.motivo = LeCampo(resto, delimitador);
        estado.situacao = LeCampo(resto, delimitador);
        log(estado.motivo, kLogPreto);
        return;
    }
    estado.situacao = LeCampo(resto, delimitador);
    if (estado.situacao == QLatin1String("AUTORIZADA")) {
        estado.protocolo = LeCampo(resto, delimitador);
        estado.mensagem = LeCampo(resto, delimitador);
        log(estado.mensagem, kLogPreto);
        if (!resto.isEmpty())
            log(resto, kLogPreto);
        return;
    }
    LeCampo(resto, delimitador);
    estado.situacao = LeCampo(resto, delimitador);
    estado.motivo = resto;
    log(resto, kLogVermelho);
}

double EnviaCartaCorrecao(RoteiroCCe& roteiro, const NotaCCe& nota, const QString& textoDigitado, EstadoCCe& estado,
                          const LogCCe& log)
{
    estado.cStat.clear();
    const int evento = ProximoEventoCCe(nota.id_nota_fiscal);
    log(QStringLiteral("Configurando transmissão"), kLogPreto);
    log(QStringLiteral("Consultando situação da NFe..."), kLogPreto);
    estado.situacao.clear();
    estado.motivo.clear();
    roteiro.consultar(nota, estado, log);
    if (estado.situacao != roteiro.autorizada())
        throw Exception(estado.motivo);

    QString resposta;
    const QString dataHora = DataServidor().toQDateTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
    try {
        const QString texto = removeCaracteresEnter(textoDigitado).trimmed();
        estado.situacao.clear();
        estado.protocolo.clear();
        resposta = roteiro.enviar(nota, texto, evento, dataHora, estado, log);
    } catch (const ErroEnvioCCe&) {
        throw;
    } catch (const Exception& e) {
        throw ErroEnvioCCe(e.Message());
    } catch (const std::exception& e) {
        throw ErroEnvioCCe(QString::fromUtf8(e.what()));
    }
    if (estado.situacao != roteiro.autorizada()) {
        if (estado.situacao.trimmed() == QLatin1String("573"))
            LembraEventoDuplicado(nota.id_nota_fiscal, evento);
        throw Exception(QStringLiteral("    > ") + estado.situacao + QStringLiteral("\r\n    > ") + estado.motivo +
                        QStringLiteral("\r\rFalha no envio, CCe não registrada."));
    }

    // The letter and its protocol are one row written in one transaction: the table never
    // holds a letter the authority did not register, nor one without its protocol.
    const double chave = ProximoSequencial(QStringLiteral("TORKA_NFE.SQ_NOTA_FISCAL_CCE"));
    const QString xml = roteiro.xmlEvento(nota);
    db::Database* base = db::Database::Find(QStringLiteral("Data_Base"));
    base->StartTransaction();
    try {
        db::Query q;
        q.SQL().SetText(QStringLiteral(
            "BEGIN INSERT INTO TORKA_NFE.NOTA_FISCAL_CCE (ID_NOTA_FISCAL_CCE, ID_NOTA_FISCAL, TEXTO_CORRECAO, "
            "SEQUENCIAL_EVENTO, DATA_REGISTRO_EVENTO, XML, NUMERO_PROTOCOLO) VALUES (:ID_NOTA_FISCAL_CCE, :ID_NOTA_FISCAL, "
            ":TEXTO_CORRECAO, :SEQUENCIAL_EVENTO, SYSDATE, :XML, :NUMERO_PROTOCOLO); END;"));
        q.ParamByName(QStringLiteral("ID_NOTA_FISCAL_CCE")).SetAsFloat(chave);
        q.ParamByName(QStringLiteral("ID_NOTA_FISCAL")).SetAsInteger(nota.id_nota_fiscal);
        q.ParamByName(QStringLiteral("TEXTO_CORRECAO")).SetAsString(textoDigitado);
        q.ParamByName(QStringLiteral("SEQUENCIAL_EVENTO")).SetAsInteger(evento);
        q.ParamByName(QStringLiteral("XML")).SetAsString(xml);
        q.ParamByName(QStringLiteral("NUMERO_PROTOCOLO")).SetAsString(estado.protocolo);
        q.ExecSQL();
        base->Commit();
    } catch (...) {
        if (base->InTransaction())
            base->Rollback();
        throw;
    }
    estado.cStat = QStringLiteral("135");
    if (!resposta.isEmpty())
        log(resposta, kLogPreto);
    log(QStringLiteral("CCe enviada com sucesso!"), kLogPreto);
    return chave;
}

QStringList EnderecosDestinatario(double id_entidade)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT EMAIL FROM TORKA_VEN.ENTIDADE_EMAIL WHERE TIPO_MAIL = 'FA' AND ID_ENTIDADE = :ID_ENTIDADE "
                                   "ORDER BY ID_ENTIDADE_EMAIL"));
    q.ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsFloat(id_entidade);
    q.Open();
    QStringList v;
    for (; !q.Eof(); q.Next())
        v << q.Fields(0).AsString();
    return v;
}

QString EnviaEmailCCe(RoteiroCCe& roteiro, const NotaCCe& nota, double id_cce, bool reenviando, EstadoCCe& estado,
                      const LogCCe& log)
{
    estado.emailEnviado = false;
    log(QStringLiteral("Carregando dados de email do Destinatário..."), kLogPreto);
    const QStringList enderecos = EnderecosDestinatario(nota.codigo_entidade);
    static const QString kSemEmail = QStringLiteral("Não Existe Emails Cadastrados para o Destinatário.");
    if (enderecos.isEmpty()) {
        if (reenviando)
            throw Exception(kSemEmail);
        log(kSemEmail, kLogVermelho);
        return QString();
    }
    db::Query x;
    x.SQL().SetText(QStringLiteral("SELECT XML FROM TORKA_NFE.NOTA_FISCAL_CCE WHERE ID_NOTA_FISCAL_CCE = :ID"));
    x.ParamByName(QStringLiteral("ID")).SetAsFloat(id_cce);
    x.Open();
    const QString xmlCce = x.Eof() ? QString() : x.Fields(0).AsString();
    x.Close();
    log(QStringLiteral("Enviando XML para destinatarios..."), kLogPreto);
    for (const QString& endereco : enderecos) {
        log(QStringLiteral("Configurando envio de email..."), kLogPreto);
        log(QStringLiteral("Carregando parâmetros..."), kLogPreto);
        roteiro.enviaEmail(nota, endereco, xmlCce);
        log(QStringLiteral("Enviando email..."), kLogPreto);
    }
    if (!reenviando)
        log(QStringLiteral("    > XML enviado para ") + enderecos.last(), kLogPreto);
    estado.emailEnviado = true;
    db::Query u;
    u.SQL().SetText(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL_CCE SET DATA_ULTIMO_EMAIL = SYSDATE, USUARIO_ULTIMO_EMAIL = "
                                   ":USUARIO WHERE ID_NOTA_FISCAL_CCE = :ID"));
    u.ParamByName(QStringLiteral("USUARIO")).SetAsString(RetornaUsuario());
    u.ParamByName(QStringLiteral("ID")).SetAsFloat(id_cce);
    u.ExecSQL();
    return enderecos.last();
}

void ConfereArquivoPdf(const QString& caminho)
{
    const QByteArray nome = QFile::encodeName(caminho);
    struct stat st {};
    if (::lstat(nome.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
        throw Exception(QStringLiteral("Atenção! O arquivo da CCe não foi gerado: ") + caminho);
    if ((st.st_mode & 0077) != 0 && ::chmod(nome.constData(), 0600) != 0)
        throw Exception(QStringLiteral("Atenção! O arquivo da CCe não pôde ser protegido: ") + caminho);
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly) || f.read(5) != "%PDF-") {
        f.close();
        QFile::remove(caminho);
        throw Exception(QStringLiteral("Atenção! O arquivo recebido não é um PDF e não foi aberto."));
    }
}

} // namespace torka::edoc
