#pragma once
// The edit-mask engine behind TMaskEdit: what a mask lets into each position, how a text written by the
// program is laid into the positions, and what typing, Backspace and Delete do to them.
//
// A mask reads "<mask>;<save literals 0/1>;<blank char>"; the last two parts may be left out (literals
// are saved, the blank is "_"). Mask characters:
//   !        optional positions are held as leading blanks (a program-written text is right-aligned)
//   0 9 #    digit required / digit optional / digit or sign optional
//   L l      letter required / optional
//   A a      letter or digit required / optional
//   C c      any character required / optional
//   > < <>   upper-case / lower-case / no case conversion for the positions that follow
//   \x       x as a literal
//   : /      the regional time / date separator, as a literal
//   _        a blank, as a literal
//   other    itself, as a literal
//
// Positions are counted in characters of the edit text; the engine works in single-byte characters.

#include <string>
#include <vector>

class TEditMask {
public:
    // No mask: IsMasked() is false and the operations below do nothing.
    TEditMask() = default;
    explicit TEditMask(const std::string& mask);

    bool IsMasked() const { return !FPositions.empty(); }
    bool SaveLiterals() const { return FSaveLiterals; }
    char BlankChar() const { return FBlank; }
    // Number of positions: the length of the edit text.
    int Length() const { return static_cast<int>(FPositions.size()); }
    bool IsLiteral(int pos) const;
    bool IsRequired(int pos) const;

    // Lays a text written by the program into the positions. The characters are not checked against
    // the positions' classes; a blank or the blank char leaves its position empty. With saved literals
    // the text is cut at the mask's literals into fields, each laid into its own positions; otherwise
    // it is one field over all input positions. Under "!" a field holding optional positions is
    // right-aligned and keeps its last characters; any other field is left-aligned and keeps its first.
    void SetText(const std::string& text);
    // The text as the control reports it: literals included when they are saved, empty positions as
    // blanks.
    std::string Text() const;
    // The text as displayed: every position, empty ones as the blank char.
    std::string EditText() const;
    // Puts back an edit text taken from EditText(), position by position.
    void SetEditText(const std::string& editText);

    // Every required position is filled.
    bool IsComplete() const;

    // Editing at a cursor (0 .. Length()) with a selection of selLength positions after it. Each moves
    // the cursor to where typing goes on and returns false when it refuses the key, leaving everything
    // as it was.
    //
    // Typing overwrites the first input position at or after the cursor when the character suits its
    // class (a blank empties an optional position), then steps over the literals that follow. A
    // character that does not suit it but is a literal of the mask moves the cursor past that literal
    // (or is taken as the one just stepped over). A selection is emptied first.
    bool TypeChar(char c, int& cursor, int selLength = 0);
    // Types each character in turn; stops at the first one refused and returns false.
    bool TypeText(const std::string& text, int& cursor, int selLength = 0);
    // Empties the input position before the cursor (or the selection) and moves the cursor onto it.
    bool Backspace(int& cursor, int selLength = 0);
    // Empties the input position at or after the cursor (or the selection) and leaves the cursor on it,
    // so that what is typed next refills it.
    bool Delete(int& cursor, int selLength = 0);
    // Empties the input positions in [start, start + length).
    void Clear(int start, int length);

    // The first input position at or after pos, or Length() when there is none.
    int NextInput(int pos) const;

private:
    enum class Kind { Literal, Digit, DigitOrSign, Letter, AlphaNum, Any };
    enum class Case { None, Upper, Lower };
    struct Position {
        Kind kind = Kind::Literal;
        bool required = false;
        Case caseMode = Case::None;
        char literal = 0; // the literal's character
        char value = 0;   // an input position's character, 0 when empty
    };

    bool Accepts(const Position& p, char c) const;
    char Converted(const Position& p, char c) const;
    void LayField(const std::vector<int>& inputs, const std::string& piece, bool rightAlign);
    bool IsEmptyChar(char c) const { return c == ' ' || c == FBlank; }

    std::vector<Position> FPositions;
    bool FSaveLiterals = true;
    bool FLeadingBlanks = false;
    char FBlank = '_';
};
