#include "edoc/frame/certificados/TotaisCertificado.h"

#include "core/ConfiguracaoInstalacao.h"
#include "core/U_Rotinas.h"
#include "core/U_TORKA_Arquivos.h"
#include "platform/text_printer/TRDprint.h"
#include "platform/values/Format.h"

#include <QSettings>

#include <initializer_list>
#include <vector>

namespace torka::edoc::certificados {

namespace {

using boletos::preimpresso::Comp17;
using boletos::preimpresso::TRDprint;

enum class Campo {
    Notas, Serie, Peso, Quantidade, Graus, PontoEmbarque, Remetente, Embarcador,
    CidadeSelecionada, EmpresaSelecionada, Firma, FirmaTavirel, Diversos, Consignatario,
    SifPlanta, SifPlantaEEmpresa, Transporte, Destino, HoraLacre, NumeroLacre, Vias,
    Origem, OrigemDigitada, CidadeData, Dia, Mes, Ano, AnoCurto
};

// When a position prints: always, with or without the company's data, with or without "DIVERSOS".
enum class Quando { Sempre, ComDados, SemDados, ComDiversos, SemDiversos };

struct Posicao {
    Campo campo;
    int linha, coluna;
    Quando quando = Quando::Sempre;
};

using Leiaute = std::vector<Posicao>;

struct Membro {
    Leiaute outros;   // every billing method but "METODO_C"
    Leiaute metodoC;
    bool dataDaEmissao = false;  // the date line is the note's issue date, not today
};

bool ehDaLinhaDeData(Campo c)
{
    return c == Campo::CidadeData || c == Campo::Dia || c == Campo::Mes || c == Campo::Ano || c == Campo::AnoCurto;
}

QString texto(Campo c, const DadosTotais& d, bool dataDaEmissao)
{
    const DateTime data = dataDaEmissao ? d.DataEmissao : d.Hoje;
    const QString origem = d.EstabelecimentoOrigem + QStringLiteral("- S.I.F ") + d.Sif;
    switch (c) {
    case Campo::Notas: return d.Notas;
    case Campo::Serie: return d.Serie;
    case Campo::Peso: return AlinhaDireita(FormatFloat(QStringLiteral(",0.000"), d.TotalPeso), 15);
    case Campo::Quantidade: return AlinhaDireita(FormatFloat(QStringLiteral(",0.00"), d.TotalQuantidade), 10);
    case Campo::Graus: return d.Grau1 + u' ' + d.Grau2;
    case Campo::PontoEmbarque: return d.PontoEmbarque;
    case Campo::Remetente: return d.Remetente;
    case Campo::Embarcador: return d.Embarcador;
    case Campo::CidadeSelecionada: return d.CidadeSelecionada;
    case Campo::EmpresaSelecionada: return d.NomeEmpresaSelecionada;
    case Campo::Firma: return d.Textos.Firma;
    case Campo::FirmaTavirel: return d.Textos.FirmaTavirel;
    case Campo::Diversos: return QStringLiteral("DIVERSOS");
    case Campo::Consignatario: return d.ConsignatarioIni;
    case Campo::SifPlanta: return d.Textos.SifPlanta;
    case Campo::SifPlantaEEmpresa: return d.Textos.SifPlanta + u' ' + d.NomeEmpresaSelecionada;
    case Campo::Transporte:
        return d.ComDados ? QStringLiteral("Rodoviário - ") + d.MeioTransporte : d.MeioTransporte;
    case Campo::Destino: return d.ImprimeDiversos ? QStringLiteral("DIVERSOS") : d.Destino;
    case Campo::HoraLacre: return d.HoraLacre.toString(QStringLiteral("hh:mm"));
    case Campo::NumeroLacre: return d.NumeroLacre;
    case Campo::Vias: return FormatFloat(QStringLiteral("00"), d.Vias.trimmed().toDouble());
    case Campo::Origem: return origem;
    case Campo::OrigemDigitada:
        return d.EstabelecimentoOrigemDigitado.trimmed().isEmpty() ? origem : d.EstabelecimentoOrigemDigitado;
    case Campo::CidadeData: return d.Cidade + u',';
    case Campo::Dia: return FormatDateTime(QStringLiteral("dd"), data);
    case Campo::Mes: return NomeMes(DecompoeDataHora(data).mes);
    case Campo::Ano: return FormatDateTime(QStringLiteral("yyyy"), data);
    case Campo::AnoCurto: return FormatDateTime(QStringLiteral("yy"), data);
    }
    return {};
}

bool imprime(Quando q, const DadosTotais& d)
{
    switch (q) {
    case Quando::Sempre: return true;
    case Quando::ComDados: return d.ComDados;
    case Quando::SemDados: return !d.ComDados;
    case Quando::ComDiversos: return d.ImprimeDiversos;
    case Quando::SemDiversos: return !d.ImprimeDiversos;
    }
    return false;
}

void imprimeMembro(TRDprint& rd, const DadosTotais& d, const Membro& membro)
{
    const Leiaute& leiaute = d.MetodoC ? membro.metodoC : membro.outros;
    for (const Posicao& p : leiaute) {
        if (!imprime(p.quando, d))
            continue;
        const QString valor = texto(p.campo, d, membro.dataDaEmissao);
        // The date line goes in the normal font, the rest compressed.
        if (ehDaLinhaDeData(p.campo))
            rd.Imp(p.linha, d.Col + p.coluna, valor);
        else
            rd.ImpF(p.linha, d.Col + p.coluna, valor, Comp17);
    }
}

// The standard member; the transport, origin and destination positions that depend on the
// company's data and on "DIVERSOS" are separate rows.
const Membro& padrao()
{
    static const Membro m{
        {{Campo::Notas, 23, 32}, {Campo::Serie, 23, 60}, {Campo::Peso, 23, 76}, {Campo::Quantidade, 23, 97},
         {Campo::Graus, 23, 113}, {Campo::CidadeSelecionada, 26, 37, Quando::ComDados},
         {Campo::EmpresaSelecionada, 26, 103, Quando::ComDados}, {Campo::Firma, 27, 33},
         {Campo::Diversos, 27, 103, Quando::ComDiversos}, {Campo::Consignatario, 26, 95, Quando::SemDiversos},
         {Campo::SifPlanta, 28, 47, Quando::ComDados}, {Campo::EmpresaSelecionada, 28, 103, Quando::ComDados},
         {Campo::Transporte, 29, 35, Quando::SemDados}, {Campo::Transporte, 29, 39, Quando::ComDados},
         {Campo::Destino, 29, 96}, {Campo::HoraLacre, 30, 47}, {Campo::NumeroLacre, 30, 100}, {Campo::Vias, 31, 87},
         {Campo::Dia, 34, 94}, {Campo::Mes, 34, 106}, {Campo::Ano, 34, 135}},
        {{Campo::Notas, 23, 24}, {Campo::Serie, 23, 44}, {Campo::Peso, 23, 66}, {Campo::Quantidade, 23, 87},
         {Campo::Graus, 23, 103}, {Campo::PontoEmbarque, 26, 31}, {Campo::Remetente, 26, 95},
         {Campo::Embarcador, 28, 97}, {Campo::CidadeSelecionada, 26, 37, Quando::ComDados},
         {Campo::EmpresaSelecionada, 26, 103, Quando::ComDados}, {Campo::Firma, 27, 25},
         {Campo::Diversos, 27, 89, Quando::ComDiversos}, {Campo::Consignatario, 27, 99, Quando::SemDiversos},
         {Campo::SifPlanta, 28, 47, Quando::ComDados}, {Campo::EmpresaSelecionada, 28, 103, Quando::ComDados},
         {Campo::Transporte, 29, 28, Quando::SemDados}, {Campo::Transporte, 29, 39, Quando::ComDados},
         {Campo::Destino, 29, 96, Quando::ComDiversos}, {Campo::Destino, 29, 92, Quando::SemDiversos},
         {Campo::HoraLacre, 30, 38}, {Campo::NumeroLacre, 30, 89}, {Campo::Vias, 31, 79},
         {Campo::Dia, 34, 87}, {Campo::Mes, 34, 97}, {Campo::Ano, 34, 122}}};
    return m;
}

// The Quintera guide: the standard member for the other methods; under "METODO_C" rows 23 to 32.
Leiaute quinteraMetodoC(int deslocamento, bool morvenda)
{
    const int r = deslocamento;
    Leiaute l;
    if (morvenda) {
        l.insert(l.end(), {{Campo::Notas, 23 + r, 25}, {Campo::Serie, 23 + r, 55}, {Campo::Peso, 23 + r, 92},
                           {Campo::Quantidade, 23 + r, 92}, {Campo::Graus, 23 + r, 107}});
    } else {
        l.insert(l.end(), {{Campo::Notas, 23, 25}, {Campo::Serie, 23, 55}, {Campo::Peso, 23, 71},
                           {Campo::Quantidade, 23, 92}, {Campo::Graus, 23, 107}});
    }
    l.insert(l.end(), {{Campo::PontoEmbarque, 24 + r, 31}, {Campo::Remetente, 24 + r, 95},
                       {Campo::Firma, 25 + r, 25}, {Campo::Diversos, 25 + r, 89, Quando::ComDiversos},
                       {Campo::Consignatario, 25 + r, 99, Quando::SemDiversos}, {Campo::Embarcador, 26 + r, 97},
                       {Campo::Transporte, 27 + r, 30}, {Campo::Destino, 27 + r, 92}});
    if (morvenda) {
        l.insert(l.end(), {{Campo::Origem, 28, 27}, {Campo::HoraLacre, 30, 30}, {Campo::NumeroLacre, 28 + r, 89},
                           {Campo::Vias, 31, 56}, {Campo::CidadeData, 34, 23}, {Campo::Dia, 34, 87},
                           {Campo::Mes, 34, 97}, {Campo::AnoCurto, 34, 122}});
    } else {
        l.insert(l.end(), {{Campo::Origem, 26, 41}, {Campo::HoraLacre, 28, 38}, {Campo::NumeroLacre, 28, 89},
                           {Campo::Vias, 29, 80}, {Campo::CidadeData, 32, 25}, {Campo::Dia, 32, 87},
                           {Campo::Mes, 32, 97}, {Campo::Ano, 32, 122}});
    }
    return l;
}

const Membro& quintera()
{
    static const Membro m{padrao().outros, quinteraMetodoC(0, false)};
    return m;
}

// The Morvenda form: the Quintera guide from row 24, weight and quantity sharing one column,
// the origin line at 28, its own seal time and copies columns.
const Membro& quinteraMorvenda()
{
    static const Membro m = [] {
        Leiaute outros;
        for (Posicao p : padrao().outros) {
            if (p.campo == Campo::Peso || p.campo == Campo::Quantidade)
                p = {p.campo, 24, 92, p.quando};
            else if (p.campo == Campo::HoraLacre)
                p.coluna = 50;
            else if (p.campo == Campo::Vias)
                p.coluna = 60;
            else
                p.linha += 1;
            outros.push_back(p);
        }
        outros.push_back({Campo::Origem, 28, 27});
        return Membro{outros, quinteraMetodoC(1, true)};
    }();
    return m;
}

// Pradomar: one form for guides and certificates, rows 38 to 51, without weight or quantity.
const Membro& pradomar()
{
    static const Leiaute l{{Campo::Notas, 38, 25}, {Campo::Serie, 38, 83}, {Campo::Graus, 38, 135},
                           {Campo::PontoEmbarque, 41, 34}, {Campo::Remetente, 41, 101},
                           {Campo::Diversos, 42, 103, Quando::ComDiversos},
                           {Campo::Consignatario, 42, 103, Quando::SemDiversos},
                           {Campo::SifPlantaEEmpresa, 43, 41, Quando::ComDados}, {Campo::Origem, 43, 41, Quando::SemDados},
                           {Campo::Embarcador, 43, 100}, {Campo::Transporte, 44, 33}, {Campo::Destino, 44, 98},
                           {Campo::HoraLacre, 45, 48}, {Campo::NumeroLacre, 46, 30}, {Campo::Vias, 47, 99},
                           {Campo::CidadeData, 51, 68}, {Campo::Dia, 51, 114}, {Campo::Mes, 51, 125},
                           {Campo::Ano, 51, 151}};
    static const Membro m{l, l};
    return m;
}

// Tavirel: one form from row 24; the date line is the note's issue date.
const Membro& tavirel()
{
    static const Leiaute l{{Campo::Notas, 24, 25}, {Campo::Serie, 24, 55}, {Campo::Peso, 24, 71},
                           {Campo::Quantidade, 24, 89}, {Campo::Graus, 24, 107}, {Campo::PontoEmbarque, 27, 28},
                           {Campo::Remetente, 27, 88}, {Campo::FirmaTavirel, 28, 26},
                           {Campo::Diversos, 28, 90, Quando::ComDiversos},
                           {Campo::Consignatario, 28, 90, Quando::SemDiversos}, {Campo::OrigemDigitada, 29, 36},
                           {Campo::Embarcador, 29, 90}, {Campo::SifPlanta, 29, 47, Quando::ComDados},
                           {Campo::EmpresaSelecionada, 29, 103, Quando::ComDados},
                           {Campo::Transporte, 30, 27, Quando::SemDados}, {Campo::Transporte, 30, 39, Quando::ComDados},
                           {Campo::Destino, 30, 87}, {Campo::HoraLacre, 31, 38}, {Campo::NumeroLacre, 31, 89},
                           {Campo::Vias, 32, 78}, {Campo::CidadeData, 35, 28}, {Campo::Dia, 35, 73},
                           {Campo::Mes, 35, 96}, {Campo::Ano, 35, 121}};
    static const Membro m{l, l, true};
    return m;
}

} // namespace

TextosFirma TextosFirmaDaInstalacao(const QString& sifEmpresa)
{
    QSettings settings(ArquivoConfiguracaoInstalacao(), QSettings::IniFormat);
    TextosFirma t;
    t.Firma = settings.value(QStringLiteral("Certificado/Firma"), t.Firma).toString();
    t.FirmaTavirel = settings.value(QStringLiteral("Certificado/FirmaTavirel"), t.FirmaTavirel).toString();
    t.SifPlanta = settings.value(QStringLiteral("Certificado/TextoSifPlanta"), QStringLiteral("S.I.F. ") + sifEmpresa).toString();
    return t;
}

void ImprimeTotaisCertificadoSanitario(TRDprint& rd, const DadosTotais& d) { imprimeMembro(rd, d, padrao()); }
void ImprimeTotaisCertificadoSanitarioPradomar(TRDprint& rd, const DadosTotais& d) { imprimeMembro(rd, d, pradomar()); }
void ImprimeTotaisGuiaTransitoQuintera(TRDprint& rd, const DadosTotais& d) { imprimeMembro(rd, d, quintera()); }
void ImprimeTotaisGuiaTransitoQuinteraMorvenda(TRDprint& rd, const DadosTotais& d)
{
    imprimeMembro(rd, d, quinteraMorvenda());
}
void ImprimeTotaisGuiaTransitoPradomar(TRDprint& rd, const DadosTotais& d) { imprimeMembro(rd, d, pradomar()); }
void ImprimeTotaisGuiaTransitoTavirel(TRDprint& rd, const DadosTotais& d) { imprimeMembro(rd, d, tavirel()); }

} // namespace torka::edoc::certificados
