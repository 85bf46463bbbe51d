// Files, folders, shell and small text helpers of the global routine unit:
// merging PDF files, opening and printing files through the desktop, well-known
// folders, pictures stored as JPEG in blob fields, the station name in a remote
// session, e-mail syntax, and the product's reversible text cipher.
//
// On Linux the PDF merge is done in process with qpdf, the shell's "open" and
// "print" verbs are the desktop opener (xdg-open) and the print spooler (lp),
// and the Windows folders map to their Linux counterparts (see PastaEspecial).
// The Windows-only installation routines of the PDF merge server (copying its
// modules, regsvr32, running elevated) have no counterpart and do not exist here.
#pragma once

#include "platform/values/Variant.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace torka::db {
class Dataset;
}

namespace torka {

// ---- Files and shell ------------------------------------------------------------

// Merges the PDF files of the list, in list order, into PastaTemporaria() +
// NomeArquivo and returns that path. NomeArquivo must be a plain file name (no
// folder part, so that the output stays in the temporary folder). An error
// reading or writing a PDF raises torka::Exception; the path is returned only
// after a successful merge. An empty list writes nothing (a stale file of that
// name is removed, so it cannot be taken for the merge) and returns the path.
QString MesclaPDF(const QStringList& arquivos, const QString& nomeArquivo);
// The same merge into the file Destino (a full path), e.g. a private folder of the user.
QString MesclaPDFEm(const QStringList& arquivos, const QString& destino);

// The desktop's ways of handing a file over, behind an interface so that tests
// record the calls instead of starting programs.
class ShellArquivos {
public:
    virtual ~ShellArquivos() = default;
    virtual bool abre(const QString& arquivo) = 0;     // "open", normal window
    virtual bool imprime(const QString& arquivo) = 0;  // "print", no window
};
// The shell in use: xdg-open and lp unless a test or the host set another.
ShellArquivos& ShellAtual();
// Sets the shell (not owned; it must outlive its use); nullptr restores the default.
void DefineShell(ShellArquivos* shell);
// Whether a test or the host set a shell of its own.
bool ShellDefinido();

// When the file exists, hands it to the shell to open (print) and returns whether
// the shell took it; False without calling the shell when the file is missing.
bool AbreArquivo(const QString& arquivo);
bool ImprimeArquivo(const QString& arquivo);

// True when the module can be loaded (it is unloaded again at once). A bare name
// is looked for in the library's own folder, never on the search path. The PDF
// merge server's modules ("PDFSplitMerge.DLL", "pdfkit.dll") are always
// available: the merge is built into the library.
bool DLLDisponivel(const QString& arquivo);
// Nothing to copy or register: the merge is done in process by qpdf's library, opened
// on the first merge. The installation checks that the library is present: with avisa,
// "DLL <library> registrada com sucesso!"; when it is missing, always, "Atenção não foi
// possível registrar a DLL <library>" with the reason. Never raises.
void InstalaPDFSplitMerge(bool avisa);

// What CarregaImagemBlob needs of a dataset: its state and a blob field to load.
class DestinoImagemBlob {
public:
    virtual ~DestinoImagemBlob() = default;
    virtual bool emEdicaoOuInsercao() const = 0;
    // Sets the field's blob type to typed binary and loads it with the bytes.
    virtual void carregaBlob(const QString& campo, const QByteArray& bytes) = 0;
};
// Only when the dataset is in edit or insert state: a ".BMP" file (any case) is
// converted into a JPEG; any other file must be a JPEG picture and is stored as
// it is. Raises torka::Exception when the file cannot be read as that picture.
void CarregaImagemBlob(DestinoImagemBlob& query, const QString& campo, const QString& arquivo);
// The same on a dataset of the data layer: its state, and the blob field Campo
// set to the JPEG bytes.
void CarregaImagemBlob(db::Dataset& query, const QString& campo, const QString& arquivo);
// The JPEG bytes that CarregaImagemBlob stores for a file.
QByteArray ImagemJpeg(const QString& arquivo);

// ---- Folders ---------------------------------------------------------------------

// Windows folder numbers (CSIDL) that the library asks for.
enum Csidl : int {
    CSIDL_DESKTOP = 0x0000,
    CSIDL_PERSONAL = 0x0005,         // documents
    CSIDL_APPDATA = 0x001A,          // the user's application data
    CSIDL_LOCAL_APPDATA = 0x001C,
    CSIDL_COMMON_APPDATA = 0x0023,   // application data of all users
    CSIDL_WINDOWS = 0x0024,
    CSIDL_SYSTEM = 0x0025,
    CSIDL_PROGRAM_FILES = 0x0026,
    CSIDL_COMMON_DOCUMENTS = 0x002E,
};

// The folder of the library's own modules (the counterpart of the Windows system
// folder, where the library's outside modules are found), without a trailing "/".
QString DiretorioSistema();
// The user's temporary folder, with its trailing "/".
QString PastaTemporaria();
// The Linux counterpart of a Windows special folder, without a trailing "/":
// data folders are the user's XDG data folder, documents and desktop the user's
// own, system and program folders the library's folder. Empty for any other number.
QString PastaEspecial(int csidl);
QString PastaDadosComuns();  // PastaEspecial(CSIDL_COMMON_APPDATA)

// ---- Environment -----------------------------------------------------------------

// The station's name in capitals (letters a to z only): the environment variable
// "ClientName" (the client computer of a remote session), trimmed, or the local
// computer name (at most 15 characters) when the variable is empty, "Console",
// "MS Sans Serif", shorter than 4 characters, or holds "?" or "ÿ".
QString NomeComputadorCliente();
// The local computer name, at most 15 characters, as NomeComputadorCliente reads it.
QString NomeComputadorLocal();

// ---- Text helpers ----------------------------------------------------------------

// Each line trimmed and followed by one blank, joined, the whole trimmed.
QString TextoEmUmaLinha(const QString& texto);
// Without line breaks, split at each character of Delimitador; empty for an empty text.
QStringList SeparaTexto(const QString& texto, const QString& delimitador);
// Without the characters ! : < > ? Ç ç.
QString RemoveCaracteres(const QString& texto);
// Each of " * / : < > ? \ | replaced by "-".
QString NomeArquivoValido(const QString& texto);
// Every character is A-Z, a-z, 0-9, "_", "-" or "."; True for an empty text.
bool CaracteresValidos(const QString& texto);
// A blank text is True; otherwise one address: local part, "@", a domain of at
// least 5 characters with its first "." before its last two characters, and only
// the characters of CaracteresValidos on both sides.
bool ValidaEmail(const QString& email);
// SeVerdadeiro when Condicao converts to True, else SeFalso.
Variant IIf(const Variant& condicao, const Variant& seVerdadeiro, const Variant& seFalso);
// "Janeiro" ... "Dezembro" for 1 to 12; empty for any other number.
QString NomeMes(int mes);

// ---- Reversible text cipher ------------------------------------------------------

// The product's own reversible text cipher, kept so that the texts the product
// stored with it stay readable. It is an obfuscation for compatibility, NOT a
// protection: anyone with the key (or the code) reads the text back.
//
// Modo "E" enciphers into hexadecimal digit pairs led by a random pair; "D"
// deciphers them; any other mode gives an empty text. The key is Chave followed
// by the installation's cipher key (ChaveInternaCifra). Characters of code 255
// or more are outside the cipher and are enciphered as "?". "D" of a text that
// is not a sequence of hexadecimal pairs raises EConvertError.
QString CriptografaTexto(const QString& modo, const QString& texto, const QString& chave);

// The installation's cipher key: the setting "TORKA_CHAVE_CIFRA" of the
// environment when present, else the product's default key, unless the host set
// one with DefineChaveInternaCifra. It is never shown or logged.
QString ChaveInternaCifra();
void DefineChaveInternaCifra(const QString& chave);  // an empty text restores the default

} // namespace torka
