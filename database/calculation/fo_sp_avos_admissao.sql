-- Twelfths of the 13th salary that an admission within IN_ANO leaves out:
-- the months before the admission's month, and that month too when fewer
-- than 15 of its days are worked (under 14 days after the admission day).
-- None for an admission in another year.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_AVOS_ADMISSAO (
    IN_ADMISSAO DATE,
    IN_ANO SMALLINT)
RETURNS (
    OUT_AVOS SMALLINT)
AS
BEGIN
    OUT_AVOS = 0;
    IF (EXTRACT(YEAR FROM IN_ADMISSAO) = IN_ANO) THEN
    BEGIN
        OUT_AVOS = EXTRACT(MONTH FROM IN_ADMISSAO) - 1;
        IF (EXTRACT(DAY FROM DATEADD(-1 DAY TO DATEADD(1 MONTH TO
                DATEADD(1 - EXTRACT(DAY FROM IN_ADMISSAO) DAY TO IN_ADMISSAO))))
            - EXTRACT(DAY FROM IN_ADMISSAO) < 14) THEN
            OUT_AVOS = OUT_AVOS + 1;
    END
    SUSPEND;
END^

SET TERM ; ^
