#include "edoc/server/faturamento/ArquivoExpedicao.h"

#include "core/notifications/Notificacoes.h"
#include "edoc/server/ClienteManager.h"
#include "edoc/server/faturamento/FormatosExpedicao.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/values/TextCodec.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <stdexcept>

namespace torka::edoc::expedicao {

namespace {

const QString kBanco = QStringLiteral("Data_Base");

bool numerico(const db::Field& f)
{
    const db::FieldType t = f.DataType();
    return t == db::FieldType::Float || t == db::FieldType::Currency || t == db::FieldType::Integer;
}

bool constante(const QString& nome) { return nome.startsWith(QStringLiteral("Texto Fixo")); }
bool hora(const QString& nome) { return nome.toUpper().contains(QStringLiteral("HORA")); }
bool zeros(const QString& nome) { return nome.startsWith(QStringLiteral("Zeros")); }

// Step 1 of every rule: a number through the format; a null one under a "9" format is a blank,
// under another format nothing (or, with nuloZero, the formatted zero).
QString numero(const db::Field& f, const QString& formato, bool nuloZero)
{
    if (f.IsNull() && formato.startsWith(QLatin1Char('9')))
        return QStringLiteral(" ");
    return formatarNumeroMascara(formato, f.IsNull() && nuloZero ? Variant(0.0) : f.Value());
}

// The date step, and the edit-mask step where the rule has it.
QString dataOuMascara(const QString& v, const QString& formato, bool comMascara)
{
    if (const auto data = comoData(v, formato))
        return *data;
    if (comMascara && formato.contains(QLatin1Char('9')))
        return aplicarMascaraEdicao(formato, v);
    return v;
}

// A data value never breaks the file's lines or columns: the separator and line breaks become blanks.
QString semQuebras(QString v, QChar separador)
{
    if (!separador.isNull())
        v.replace(separador, QLatin1Char(' '));
    v.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return v;
}

// The full rule: kind "F", the first field of "P" and "I", every field of "E". Untrimmed.
QString regraCompleta(const db::Field& f, const CampoLayout& c, bool nuloZero)
{
    if (numerico(f))
        return numero(f, c.formato, nuloZero);
    QString v;
    if (constante(c.descricao))
        v = c.formato;
    else if (c.descricao.startsWith(QStringLiteral("Data")))
        v = f.AsString();
    else if (hora(c.descricao))
        v = formatarDataHoraMascara(f.AsString(), c.formato);
    else if (c.formato.startsWith(QLatin1Char('0')) || c.formato.startsWith(QLatin1Char('9')))
        v = formatarNumeroMascara(c.formato, f.IsNull() ? Variant(0.0) : f.Value());
    else
        v = completarTamanhoCampo(c.formato, f.AsString());
    return dataOuMascara(v, c.formato, !constante(c.descricao));
}

// The delimited rule: every field after the first of "P" and "I". Trimmed.
QString regraDelimitada(const db::Field& f, const CampoLayout& c, QChar separador, bool nuloZero)
{
    if (numerico(f))
        return numero(f, c.formato, nuloZero).trimmed();
    QString v;
    if (constante(c.descricao))
        v = QString(c.formato).replace(separador, QLatin1Char(' '));
    else if (hora(c.descricao))
        v = formatarDataHoraMascara(f.AsString(), c.formato);
    else if (zeros(c.descricao))
        v = c.formato;
    else
        v = f.AsString().replace(QLatin1Char(','), QLatin1Char('.'));
    return dataOuMascara(v, c.formato, !constante(c.descricao)).trimmed();
}

// The comma rule: every field of "T". Trimmed; commas of later fields become points.
QString regraVirgula(const db::Field& f, const CampoLayout& c, bool nuloZero)
{
    if (numerico(f))
        return numero(f, c.formato, nuloZero).trimmed();
    QString v;
    if (constante(c.descricao) || zeros(c.descricao))
        v = c.formato;
    else if (hora(c.descricao))
        v = formatarDataHoraMascara(f.AsString(), c.formato);
    else
        v = f.AsString().replace(QLatin1Char(','), QLatin1Char('.'));
    return dataOuMascara(v, c.formato, false).trimmed();
}

QString textoJson(const QString& s)
{
    QString r;
    r.reserve(s.size() + 2);
    r += QLatin1Char('"');
    for (const QChar ch : s) {
        switch (ch.unicode()) {
        case '"': r += QStringLiteral("\\\""); break;
        case '\\': r += QStringLiteral("\\\\"); break;
        case '\b': r += QStringLiteral("\\b"); break;
        case '\f': r += QStringLiteral("\\f"); break;
        case '\n': r += QStringLiteral("\\n"); break;
        case '\r': r += QStringLiteral("\\r"); break;
        case '\t': r += QStringLiteral("\\t"); break;
        default:
            if (ch.unicode() < 0x20)
                r += QStringLiteral("\\u%1").arg(ch.unicode(), 4, 16, QLatin1Char('0'));
            else
                r += ch;
        }
    }
    r += QLatin1Char('"');
    return r;
}

QString numeroJson(const db::Field& f)
{
    if (f.IsNull())
        return QStringLiteral("0");
    return QString::number(f.AsFloat(), 'g', QLocale::FloatingPointShortest);
}

QString extensao(const QString& tipo)
{
    if (tipo == u"J")
        return QStringLiteral(".json");
    if (tipo == u"E")
        return QStringLiteral(".csv");
    return QStringLiteral(".txt");
}

} // namespace

QString formatoLayoutExportacao(double idLayout)
{
    db::Query q(kBanco);
    q.SQL().SetText(QStringLiteral("SELECT FORMATO FROM TORKA_VEN.LAYOUT_ARQUIVO_EXP_REC WHERE ID_LAYOUT_ARQUIVO_EXP_REC = :PARAMETRO"));
    q.ParamByName(QStringLiteral("PARAMETRO")).SetAsFloat(idLayout);
    q.Open();
    return q.Eof() ? QString() : q.Fields(0).AsString().trimmed();
}

void ArquivoExpedicao::log(const QString& texto, const QColor& cor) const
{
    if (exibirLog)
        exibirLog(texto, cor);
}

void ArquivoExpedicao::abrirCamposLayout(db::Query& q, double idLayout)
{
    q.Close();
    q.SetDatabaseName(kBanco);
    q.SQL().SetText(QStringLiteral(
        "SELECT A.CAMPO, D.DESCRICAO, A.FORMATO FROM TORKA_VEN.V_ARQUIVO_EXPEDICAO A, TORKA_VEN.V_EXP_EXPEDICAO_CAMPOS_DISP D "
        "WHERE D.CAMPO = A.CAMPO AND A.ID_LAYOUT_ARQUIVO_EXP_REC = :ID_LAYOUT_ARQUIVO_EXP_REC ORDER BY A.ORDEM"));
    q.ParamByName(QStringLiteral("ID_LAYOUT_ARQUIVO_EXP_REC")).SetAsFloat(idLayout);
    q.Open();
}

QString ArquivoExpedicao::nomeArquivo(const QString& numeroDocumento, const QString& tipo)
{
    QString digitos;
    for (const QChar c : numeroDocumento)
        if (c.isDigit() && c.unicode() < 128)
            digitos += c;
    return ClienteManager::GetNomeDiretorioTemp() + QStringLiteral("EXPEDICAO_NF") + digitos + extensao(tipo);
}

void ArquivoExpedicao::escreverArquivoLayout(db::Dataset& dados, const QString& tipo, const std::vector<CampoLayout>& campos,
                                             const QString& arquivo)
{
    const int n = static_cast<int>(campos.size());
    QString texto;
    const auto linha = [&texto](const QString& l) {
        texto += l;
        texto += QStringLiteral("\r\n");
    };
    const auto rotulo = [this, &campos](int i) {
        campoAtual = QString::number(i + 1) + QStringLiteral(" - ") + campos[static_cast<size_t>(i)].descricao;
    };
    if (tipo == u"E") {
        QStringList nomes;
        for (const CampoLayout& c : campos)
            nomes << semQuebras(c.descricao, QLatin1Char(';'));
        linha(nomes.join(QLatin1Char(';')));
    }
    if (tipo == u"J")
        texto += QLatin1Char('[');
    bool primeiraLinha = true;
    for (dados.First(); !dados.Eof(); dados.Next()) {
        QString l;
        if (tipo == u"J") {
            if (!primeiraLinha)
                l += QLatin1Char(',');
            l += QLatin1Char('{');
        }
        for (int i = 0; i < n; ++i) {
            rotulo(i);
            const db::Field& f = dados.Fields(i);
            const CampoLayout& c = campos[static_cast<size_t>(i)];
            if (tipo == u"F") {
                l += semQuebras(regraCompleta(f, c, numeroNuloComoZero), QChar());
            } else if (tipo == u"P" || tipo == u"I") {
                const QChar sep = tipo == u"P" ? QLatin1Char(';') : QLatin1Char('|');
                if (i == 0)
                    l += semQuebras(regraCompleta(f, c, numeroNuloComoZero).trimmed(), sep);
                else
                    l += sep + semQuebras(regraDelimitada(f, c, sep, numeroNuloComoZero), sep);
            } else if (tipo == u"T") {
                QString v = semQuebras(regraVirgula(f, c, numeroNuloComoZero), QChar());
                if (i > 0)
                    l += QLatin1Char(',') + v.replace(QLatin1Char(','), QLatin1Char('.'));
                else
                    l += v;
            } else if (tipo == u"E") {
                if (i > 0)
                    l += QLatin1Char(';');
                const QString v = regraCompleta(f, c, numeroNuloComoZero);
                l += semQuebras(numerico(f) ? v : v.trimmed(), QLatin1Char(';'));
            } else if (tipo == u"J") {
                if (i > 0)
                    l += QLatin1Char(',');
                l += textoJson(c.descricao) + QLatin1Char(':');
                if (numerico(f)) {
                    l += numeroJson(f);
                } else {
                    QString v = constante(c.descricao) ? c.formato : f.AsString();
                    if (const auto data = comoData(v, c.formato))
                        v = *data;
                    l += textoJson(v);
                }
            }
        }
        if (tipo == u"J") {
            texto += l + QLatin1Char('}');
        } else {
            linha(l);
        }
        primeiraLinha = false;
    }
    if (tipo == u"J")
        linha(QStringLiteral("]"));
    QFile::remove(arquivo);
    QFile f(arquivo);
    // Only its owner reads the file until it is queued and removed.
    if (!f.open(QIODevice::WriteOnly) || !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        f.write(ToWindows1252(texto)) < 0 || !f.flush())
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivo, f.errorString()).toStdString());
}

void ArquivoExpedicao::gerarArquivoLayoutExpedicao(db::Dataset& Q_LayoutArquivoCampos, const QString& numeroDocumento,
                                                   double codigoEmpresa, const QString&, double idLayout, double idNotaFiscal,
                                                   double idEntidadeDest)
{
    db::Query email(kBanco);
    email.SQL().SetText(QStringLiteral("SELECT DISTINCT EMAIL FROM TORKA_VEN.ENTIDADE_EMAIL WHERE TIPO_MAIL = 'FA' "
                                       "AND ID_ENTIDADE = :ID_ENTIDADE ORDER BY EMAIL"));
    email.ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsFloat(idEntidadeDest);
    email.Open();
    QStringList enderecos;
    for (; !email.Eof(); email.Next())
        enderecos << email.Fields(0).AsString();
    email.Close();

    const auto falhaFormato = [&](const QString& erro) {
        FcontrolaExibicaoMSGExpedicao = 0;
        log(QStringLiteral("Este cliente está configurado para enviar arquivo da Expedição por e-mail e o Layout configurado possui o campo ") +
            campoAtual + QStringLiteral(" com problema de formato.") +
            QStringLiteral(" Por favor, verifique o Cadastro de Layout de Arquivo Expedição/Recepção! ") +
            (falhaComTextoDoErro ? erro : QString()));
    };

    // The layout's fields; a column is taken only when it is an offered field and a plain
    // column name, and is read by its position, so no layout text becomes part of the SQL.
    std::vector<CampoLayout> campos;
    QSet<QString> oferecidos;
    if (colunasPermitidas) {
        for (const QString& c : colunasPermitidas())
            oferecidos.insert(c.trimmed().toUpper());
    } else {
        db::Query disp(kBanco);
        disp.SQL().SetText(QStringLiteral("SELECT CAMPO FROM TORKA_VEN.V_EXP_EXPEDICAO_CAMPOS_DISP"));
        disp.Open();
        for (; !disp.Eof(); disp.Next())
            oferecidos.insert(disp.Fields(0).AsString().trimmed().toUpper());
    }
    static const QRegularExpression nomeColuna(QStringLiteral("^[A-Za-z][A-Za-z0-9_$#]{0,29}$"));
    QString sql = QStringLiteral("SELECT");
    for (Q_LayoutArquivoCampos.First(); !Q_LayoutArquivoCampos.Eof(); Q_LayoutArquivoCampos.Next()) {
        CampoLayout c{Q_LayoutArquivoCampos.FieldByName(QStringLiteral("CAMPO")).AsString().trimmed(),
                      Q_LayoutArquivoCampos.FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                      Q_LayoutArquivoCampos.FieldByName(QStringLiteral("FORMATO")).AsString()};
        campoAtual = QString::number(campos.size() + 1) + QStringLiteral(" - ") + c.descricao;
        if (!nomeColuna.match(c.campo).hasMatch() || !oferecidos.contains(c.campo.toUpper())) {
            falhaFormato(QStringLiteral("O campo ") + c.campo + QStringLiteral(" não é uma coluna dos dados da Expedição."));
            return;
        }
        sql += (campos.empty() ? QStringLiteral("\n  TMP.") : QStringLiteral("\n ,TMP.")) + c.campo + QStringLiteral(" AS C") +
               QString::number(campos.size() + 1);
        campos.push_back(c);
    }
    if (campos.empty())
        return;
    sql += QStringLiteral("\n FROM ( SELECT V.*\n FROM TORKA_VEN.V_DADOS_LAYOUT_ARQUIVO_EXP_REC V\n WHERE V.ID_NOTA_FISCAL = :ID_NOTA_FISCAL\n ) TMP");
    db::Query dados(kBanco);
    dados.SQL().SetText(sql);
    dados.ParamByName(QStringLiteral("ID_NOTA_FISCAL")).SetAsFloat(idNotaFiscal);
    dados.Open();
    if (dados.Eof()) {
        FcontrolaExibicaoMSGExpedicao = 0;
        log(QStringLiteral("Arquivo Layout Da Expedição não foi gerado, pois não existe dados de Expedição por Leitora para envio do "
                           "Arquivo por E-mail!"));
        return;
    }
    QString arquivo;
    try {
        FcontrolaExibicaoMSGExpedicao = 1;
        const QString tipo = formatoLayoutExportacao(idLayout);
        static const QString kTipos = QStringLiteral("TPFIJE");
        if (tipo.size() == 1 && kTipos.contains(tipo)) {
            arquivo = nomeArquivo(numeroDocumento, tipo);
            escreverArquivoLayout(dados, tipo, campos, arquivo);
        }
        for (const QString& e : enderecos) {
            if (arquivo.isEmpty())
                continue;
            const QString nota = QString::number(idNotaFiscal, 'f', 0);
            if (enviarArquivo)
                enviarArquivo(arquivo, e, codigoEmpresa, numeroDocumento, nota);
            else
                notificarArquivoExpedicao(arquivo, e, codigoEmpresa, numeroDocumento, nota);
        }
        if (!arquivo.isEmpty())
            QFile::remove(arquivo);
        if (enderecos.isEmpty()) {
            log(QStringLiteral("Este cliente não possui email parametrizado no cadastro de entidade, para o recebimento do documento ") +
                numeroDocumento + QStringLiteral("!"));
            if (semEnderecoZeraControle)
                FcontrolaExibicaoMSGExpedicao = 0;
        }
    } catch (const std::exception& e) {
        if (!arquivo.isEmpty())
            QFile::remove(arquivo);
        falhaFormato(QString::fromUtf8(e.what()));
    }
}

bool ArquivoExpedicao::notificarArquivoExpedicao(const QString& arquivo, const QString& email, double codigoEmpresa,
                                                 const QString& numeroDocumento, const QString& idNotaFiscal)
{
    Q_UNUSED(numeroDocumento);
    db::Query texto(kBanco);
    texto.SQL().SetText(QStringLiteral(
        "SELECT A.ID_AUTO_TEXTO, PN.REMETENTE_DEFAULT, A.MENSAGEM, A.ASSUNTO FROM TORKA_VEN.PARAMETROS P "
        "LEFT JOIN TORKA.AUTO_TEXTO A ON A.ID_AUTO_TEXTO = P.ID_AUTO_TEXTO_EXPED_FAT_EMAIL "
        "LEFT JOIN TORKA.PROCESSO_NOTIFICACAO PN ON PN.ID_PROCESSO_NOTIFICACAO = 7 "
        "WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND A.ID_AUTO_TEXTO IS NOT NULL"));
    texto.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(codigoEmpresa);
    texto.Open();
    vExisteAutoTexto = !texto.Eof();
    if (!vExisteAutoTexto) {
        log(QStringLiteral("Não foi possível enviar o arquivo da Expedição por E-mail, porque o Auto Texto não foi configurado! Por favor, "
                           "verifique os Parâmetros Comerciais, aba Faturamento / Arquivo Expedição!"));
        return false;
    }
    const QString pedido = numeroPedido ? numeroPedido() : QString();
    notificacao::TNotificacoes n;
    n.idProcesso = 7.0;
    n.remetente = texto.FieldByName(QStringLiteral("REMETENTE_DEFAULT")).AsString();
    n.destinatario = email;
    n.tabela = QStringLiteral("TORKA_NFE.NOTA_FISCAL");
    n.chave = idNotaFiscal;
    n.codigoEmpresa = codigoEmpresa;
    const QString assunto = texto.FieldByName(QStringLiteral("ASSUNTO")).AsString().replace(QStringLiteral("<NUMERO_PEDIDO>"), pedido, Qt::CaseInsensitive);
    const QString mensagem = texto.FieldByName(QStringLiteral("MENSAGEM")).AsString().replace(QStringLiteral("<NUMERO_PEDIDO>"), pedido, Qt::CaseInsensitive);
    texto.Close();
    notificacao::TAnexo anexo;
    anexo.nomeArquivo = QFileInfo(arquivo).fileName();
    anexo.caminhoArquivo = arquivo;
    try {
        notificacao::gravarNotificacao(n, {&anexo}, assunto, mensagem);
        return true;
    } catch (const std::exception& e) {
        log(QStringLiteral("ocorreu um erro e não foi possível gerar na Notificação o Layout da Expedição Verifique: ") +
            QString::fromUtf8(e.what()));
        return false;
    }
}

void ArquivoExpedicao::excluirControleICMSSTRetido(double notaSaida)
{
    db::Query q(kBanco);
    q.SQL().SetText(QStringLiteral("BEGIN \n DELETE FROM TORKA_VEN.CONTROLE_ICMSST_RETIDO WHERE SEQUENCIAL_NOTA_SAIDA = :P_NOTA_SAIDA;\nEND;"));
    q.ParamByName(QStringLiteral("P_NOTA_SAIDA")).SetAsFloat(notaSaida);
    q.ExecSQL();
}

} // namespace torka::edoc::expedicao
