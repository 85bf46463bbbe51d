"""The peer of bench_report: a 1,000-page listing of 50 rows and 8 columns through reportlab's
canvas, the same texts at the same places as ours (title, the rows with their dates in
dd/mm/yyyy and the two values as #,##0.00 in Brazilian style, right-aligned, and the page
footer), in Helvetica as our PDF shows Arial. The rows are made before the clock starts, as
the benchmark fills its data before it; formatting them is part of drawing, as in ours.

    taskset -c 2 /usr/bin/python3 bench/peers/listagem_reportlab.py [runs]
"""
import datetime
import os
import sys
import tempfile
import time

from reportlab.pdfgen import canvas

PAGINAS = 1000
LINHAS = 50
PT_POR_MM = 72 / 25.4
# Left ends of the columns (right ends for the two values), from our page.
ESQUERDA = [28.35, 79.37, 206.93, 286.3, 342.99]
DIREITA_VALOR, DIREITA_JUROS, ESQUERDA_SITUACAO = 470.55, 515.91, 515.91
PRIMEIRA_LINHA, ALTURA_LINHA = 776.67, 5.19 * PT_POR_MM


def registros():
    return [(i + 1, "Cliente número %d" % (i % 977), "DP-%07d/A" % i, datetime.date(2026, 1 + i % 12, 1 + i % 28),
             datetime.date(2027, 1 + i % 12, 1 + i % 28), 1234.56 + i, i * 0.37, "PAGO" if i % 3 == 0 else "ABERTO")
            for i in range(PAGINAS * LINHAS)]


def valor(v):
    return "{:,.2f}".format(v).replace(",", "_").replace(".", ",").replace("_", ".")


def desenha(arquivo, linhas):
    c = canvas.Canvas(arquivo, pagesize=(595.0, 842.0), pageCompression=1)
    n = 0
    for pagina in range(PAGINAS):
        c.setFont("Helvetica", 10)
        c.drawString(28.35, 801.75, "Listagem de títulos")
        c.setFont("Helvetica", 8)
        for r in range(LINHAS):
            codigo, nome, documento, emissao, vencimento, total, juros, situacao = linhas[n]
            n += 1
            y = PRIMEIRA_LINHA - r * ALTURA_LINHA
            c.drawString(ESQUERDA[0], y, str(codigo))
            c.drawString(ESQUERDA[1], y, nome)
            c.drawString(ESQUERDA[2], y, documento)
            c.drawString(ESQUERDA[3], y, emissao.strftime("%d/%m/%Y"))
            c.drawString(ESQUERDA[4], y, vencimento.strftime("%d/%m/%Y"))
            c.drawRightString(DIREITA_VALOR, y, valor(total))
            c.drawRightString(DIREITA_JUROS, y, valor(juros))
            c.drawString(ESQUERDA_SITUACAO, y, situacao)
        c.setFont("Helvetica", 10)
        c.drawString(453.54, 36.39, "Página: %d" % (pagina + 1))
        c.showPage()
    c.save()


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 3
    linhas = registros()
    with tempfile.TemporaryDirectory() as pasta:
        arquivo = os.path.join(pasta, "listagem.pdf")
        for _ in range(runs):
            parede, cpu = time.perf_counter(), time.process_time()
            desenha(arquivo, linhas)
            parede, cpu = time.perf_counter() - parede, time.process_time() - cpu
            print("reportlab 1000-page listing: %.0f ms wall, %.0f ms CPU, %d bytes" % (parede * 1000, cpu * 1000, os.path.getsize(arquivo)))


if __name__ == "__main__":
    main()
