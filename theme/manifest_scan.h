// The manifest's grammar and where its comments belong.
//
// A manifest is JSON text in which comments (`// …` to the line end, `/* … */`) may
// stand wherever blanks may; nothing else is accepted (no comment in place of a comma,
// no trailing comma, no leading zero, no raw control character in a string). Text
// after the root value is ignored.
//
// Comments are placed the way the styled writer puts them back, so that a document
// written and read again carries every comment on the same value:
//  - comments after a value on the same line (a comma between allowed) stay after it;
//  - other comments belong to the value that follows them in the same object or array;
//  - comments before a closing bracket belong after the last value inside it, or, in
//    an empty object or array, before that object or array;
//  - comments after the root belong after the root.
// A `//` comment loses the blanks at its line end; in a block comment the blanks that
// open a line before a `/` are dropped (the writer indents such lines itself).
#pragma once

#include <string>
#include <vector>

#include <json/value.h>

struct PlacedComment {
  std::vector<std::string> path;   // "m" + member name, or "i" + decimal index
  Json::CommentPlacement placement;
  std::string text;
};

// True when `text` is one JSON value with comments, followed by anything. Fills
// `comments` (when not null) with the comments and the values they belong to, and
// `bare` (when not null) with the text whose comments are blanked out.
bool ScanManifestText(const std::string& text, std::vector<PlacedComment>* comments,
                      std::string* bare = nullptr);

// Attaches the comments to the values of `document` that their paths name (a path
// that names no value is skipped).
void AttachComments(const std::vector<PlacedComment>& comments, Json::Value* document);

// Every comment of `document`, one line each: the path of its value ("/theme/colors"),
// the placement's number and the text. Two documents whose lists are equal carry the
// same comments on the same values.
std::vector<std::string> CommentsWithPaths(const Json::Value& document);

// Keeps the comments that stood at the end of an object or array there after members
// were added behind them: a comment held after a value that is no longer the last of
// its object or array moves after the value that now is (in the order the file lists
// them). Without this the written file would put it before the next member.
void SettleEndComments(Json::Value* document);
